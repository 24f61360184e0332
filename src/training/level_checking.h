#pragma once

#include "training/four_point_check.h"

namespace gw {

/// The drive-into-the-area check: once all four markers have entered it turns green, says
/// "Well Done !!!" and 5 s later completes the level — in lesson 0 only, where the success is the
/// lesson's win. The success happens once.
class LevelChecking : public FourPointCheck {
public:
    void OnTriggerEnter(Collider& other) override;

    /// Completes the level when the lesson is lesson 0; otherwise nothing.
    void LevelCheck();
    /// The lesson is reset: markers that entered before count no longer (until the area is met).
    void ResetLesson();

private:
    bool m_done = false;  ///< the success step has run
};

}  // namespace gw
