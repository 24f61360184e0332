#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// The visible pile of a heap the bucket digs from, a child of the heap object. The heap object's
/// local x scale is what is left of it (a scoop takes 2 off it): the pile keeps its own look and
/// shrinks with it, losing the same volume with every scoop, and is gone once nothing is left. The
/// heap object never shows a squashed or mirrored mesh, since only this pile draws.
class DugHeap : public Behaviour {
public:
    float fullScaleX = 12.0f;    ///< the heap object's local x scale when untouched
    Vector3 pileScale{1, 1, 1};  ///< the pile's scale (relative to the heap's parent) when untouched
    bool shrinkOnScoop = false;  ///< a scoop here shrinks the heap (the sand; Digging shrinks the gravel)
    float left = 1.0f;           ///< what is left as drawn, 0 to 1 (refreshed every frame)

    /// Fraction of the heap left, 0 (dug out) to 1.
    float Left() const;
    /// The bucket took a scoop here: with shrinkOnScoop the heap gives it.
    void Scooped();
    /// The lesson is reset: the heap is whole again.
    void ResetLesson();

    void Start() override;
    void Update() override;

private:
    void Follow();
};

}  // namespace gw
