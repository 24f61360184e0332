#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"

namespace gw {

class GameObject;
class Text;
class Transform;

/// On a train-track level object: tells the player how far the task in play has come. For the
/// task in play it shows a progress line ("Rocks 2 of 4 · Drill on"), a tip that follows what the
/// player is doing (carrying or not), moves the level's guidance arrow over the next thing to pick
/// up or the next place to set it down, and, once the count is reached, names the step that is
/// still left (a return to a finish, a drive through a gate) and shows its target.
class TaskProgress : public Behaviour {
public:
    /// What a step counts, and how its next target is found.
    enum class Count {
        None = 0,        ///< nothing counted: the progress line shows the tip alone
        Gone = 1,        ///< children of `source` gone (rocks broken, rough patches rolled)
        Mines = 2,       ///< children of `dropTargets` with a mine on them; mines under `source`
        Loads = 3,       ///< gravel loads counted by the bucket's CollectRail on `source`
        Spots = 4,       ///< ground spots visited by the machine `source` (its DragMouseConfig)
        HookRails = 5,   ///< rails the hook's CollectRail on `source` has set on `dropTargets`
        HookPatches = 6, ///< patches the hook's CollectRail on `source` has set on `dropTargets`
        RailsDropped = 7,///< rails received by the RailCheck on `source`
        TracksPlaced = 8,///< tracks received by the RailPlace on `source`
    };

    /// One counted task of the level.
    struct Step {
        int task = 0;                 ///< the controller's task this step belongs to
        std::string label;            ///< "Rocks"
        Count count = Count::None;
        int goal = 0;                 ///< the count that finishes the work
        Ref<GameObject> source;       ///< what is counted (see Count)
        Ref<GameObject> carrier;      ///< the hook, bucket or worker whose load decides the arrow
        Ref<GameObject> pickTargets;  ///< the arrow goes over its first child still there while empty
        Ref<GameObject> dropTargets;  ///< the arrow goes over its first free child while carrying
        std::string tool;             ///< "Drill" or "Blade": its on/off state joins the line
        std::string toolOffTip;       ///< the tip while that tool is off
        std::string pickTip;          ///< the tip while nothing is carried
        std::string dropTip;          ///< the tip while something is carried
        std::string thenText;         ///< the instruction once the goal is reached (a step still left)
        Ref<GameObject> thenShow;     ///< its target, shown then
        std::string thenOverTip;      ///< the tip while the carrier is over that target
        bool useArrow = true;         ///< false: the targets carry arrows of their own
        float overRadius = 0.0f;      ///< m: the carrier counts as over its next target within it
        std::string pickOverTip;      ///< the tip while the empty carrier is over its next target
        std::string dropOverTip;      ///< the tip while the loaded carrier is over its next target
        Ref<GameObject> needsPanel;   ///< the work panel the task is done from
        std::string panelTip;         ///< the tip while that panel is closed
        float dropArrowHeight = -1.0f;///< m above a place to set down (below 0: the level's arrowHeight)
    };

    std::vector<Step> steps;
    Ref<GameObject> panel;  ///< shown while a step applies
    Ref<Text> text;         ///< the progress line
    Ref<GameObject> arrow;  ///< the level's guidance arrow, moved over the next target
    float arrowHeight = 1.2f;  ///< m above the target

    void Update() override;

    /// The count of `step` as the player has achieved it (0 when its source is missing).
    int Achieved(const Step& step);
    /// The line the panel shows for `step` with `achieved` done.
    std::string Line(const Step& step, int achieved) const;

private:
    const Step* StepInPlay() const;
    bool Carrying(const Step& step) const;
    Transform* NextTarget(const Step& step, bool carrying) const;
    void PlaceArrow(Transform* target, float height);
    bool Over(const Step& step, const Transform* target) const;

    int m_initialChildren[16] = {};   ///< per step: children of `source` when first seen (Gone)
    bool m_seen[16] = {};
    int m_announced = -1;             ///< the step whose left-over step was announced
};

template <>
struct EnumNames<TaskProgress::Count> {
    static std::vector<std::string> Get() {
        return {"None", "Gone", "Mines", "Loads", "Spots", "HookRails", "HookPatches", "RailsDropped",
                "TracksPlaced"};
    }
};

}  // namespace gw
