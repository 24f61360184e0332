#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// The step line of a lesson made of a chain of steps (drive into the area, fit the bucket, park,
/// hook the cylinder): each step is named while the object that marks it is shown (its button,
/// its target, its arrow). `whenShown` and `steps` go in pairs, in order of precedence: the first
/// pair whose object shows names the step under way. Nothing once the lesson is won or lost.
class LessonSteps : public Behaviour {
public:
    Ref<Text> hint;                          ///< the step line
    std::vector<Ref<GameObject>> whenShown;  ///< the object that marks each step
    std::vector<std::string> steps;          ///< what the player does in that step

    /// The step under way now ("" when none).
    std::string Current() const;

    void Update() override;
};

}  // namespace gw
