#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;
class TyrePlacing;

/// A counted lesson's progress on the controller's progress line, "<label> <n> of <total>"
/// ("Coins 3 of 8", "Tyres 1 of 5"). The count n comes from the one source the lesson sets: the
/// hidden children of `taken` (the coins collected) or the drops at `drops`.
class LessonProgress : public Behaviour {
public:
    std::string label;       ///< what is counted, as the player reads it
    int total = 0;           ///< n of this completes the lesson; 0: as many as `taken` has children
    Ref<Transform> taken;    ///< counts its children that are hidden
    Ref<TyrePlacing> drops;  ///< counts the items dropped here

    /// The count so far, never above the total.
    int Count() const;
    int Total() const;
    /// "Coins 3 of 8".
    std::string Shown() const;

    void Update() override;
};

}  // namespace gw
