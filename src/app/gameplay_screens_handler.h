#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The pause, level-complete, level-failed and gift-card screens of both gameplay scenes, and the
/// one place where completing a level unlocks the next one. The time scale is 0.01 while any of
/// the screens is up. A level ends once: the first of completion and failure wins, and the other
/// changes nothing afterwards.
class GameplayScreensHandler : public Behaviour {
public:
    Ref<GameObject> PauseScreen;           ///< found by the name "PauseScreen" when left empty
    Ref<GameObject> GCScreen;              ///< the level-complete panel ("GameCompleteScreen")
    Ref<GameObject> GFScreen;              ///< the level-failed panel ("GameFailScreen")
    Ref<GameObject> RandomCardScreen;      ///< the gift-card panel; never searched
    bool GiveCardOnLevelComplete = false;  ///< a won level shows the gift card first

    /// The handler of the running scene, set when it starts.
    static inline Ref<GameplayScreensHandler> Instance;

    void Start() override;

    /// A level has been won: the gift card, or the completion proper. Nothing once it has failed.
    static void LevelDidCompleted();
    /// A level has been lost: the failed panel. Nothing once it has been won.
    static void LevelDidFailed();
    /// The running scene's level has been won or lost (false without a handler).
    static bool LevelIsOver();
    /// The completion proper: the unlock rule (once per level), the complete panel.
    static void ShowLevelCompleteScreen();

    void LevelDidCompletedNonStatic();
    void LevelDidFailedNonStatic();
    /// The gift-card panel is done: the completion proper follows.
    void GiftDidGivenNonStatic();

    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();
    void RestartButtonForTrainingLevelsPressed();
    void NextLevelButtonForTrainingLevelsPressed();

private:
    /// Counts this scene's completion when there is no complete panel to tell it apart.
    bool m_completed = false;
    bool Won() const;
    bool Failed() const;
};

}  // namespace gw
