#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/reflect/type_registry.h"

namespace gw {

class GameObject;

/// How the launch count and the hours since the rating period began combine.
enum class ConditionType { AND = 0, OR = 1 };

/// Why a rating prompt shows.
enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };

template <>
struct EnumNames<ConditionType> {
    static std::vector<std::string> Get() { return {"AND", "OR"}; }
};
template <>
struct EnumNames<RatingDialogueType> {
    static std::vector<std::string> Get() { return {"None", "DayBased", "LaunchCountBased", "EventBaseds"}; }
};

/// An event the rating prompt counts, and after how many occurrences it asks.
struct RateEvent {
    std::string RateEventName;
    int RateEventLimit = 0;
};

/// Asks the player for a rating after enough launches, hours or counted events. The first one
/// created is kept across scene loads; later ones destroy themselves. It receives the events
/// the game reports through RatingEvents.
class RatingSystem : public Behaviour {
public:
    int OnLaunchDayLimit = 4;         ///< hours since the period began before the first prompt
    int OnLaunchDayReminder = 6;      ///< hours, once the player chose to be reminded later
    int OnLaunchLaunchLimit = 6;      ///< launches before the first prompt
    int OnLaunchLaunchReminder = 12;  ///< launches, once the player chose to be reminded later
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    float HoursSinceLastLaunch = 0.0f;
    float HoursSinceDayBasedRatingStarted = 0.0f;
    int LaunchCount = 0;
    Ref<GameObject> RatingDialogueTemplate;
    Ref<GameObject> RatingDialogueInstance;

    static inline Ref<RatingSystem> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Counts one occurrence of a named event; at its limit the counter restarts and (unless the
    /// player has rated) the event-based prompt shows.
    static void EventDidOccur(std::string_view name);
    /// The prompt the launch conditions call for now (None when they do not pass); restarts the
    /// period or the launch count of the condition that passed.
    RatingDialogueType TestLaunchConditions();
    /// Creates the rating dialogue from its template (one at a time); while something else
    /// covers the screen (an advertisement, a dialogue) it waits for it to go.
    void ShowRatingDialogue(RatingDialogueType type);

    /// Store key of the rating period's start, and its restart (now).
    static void RestartHoursPeriod();

private:
    Routine ShowInTurn(RatingDialogueType type);
    bool m_waiting = false;
};

}  // namespace gw
