#pragma once

#include "training/four_point_check.h"

namespace gw {

class GameObject;

/// The parking area of the trench-box lesson: once all four markers have entered, the excavator is
/// held where it stands (and a reset brings it back there), the area turns green and hides with its
/// arrow, and 3 s later the bucket's set-down place is shown. It happens once.
class ParkingCheck : public FourPointCheck {
public:
    Ref<GameObject> DummyHand;  ///< the set-down bucket marker shown next
    Ref<GameObject> Parking;    ///< the parking area marker
    Ref<GameObject> Arrow;      ///< the guidance arrow

    void OnTriggerEnter(Collider& other) override;

    /// The next step: "Now Drop The Bucket On Left Side." and the set-down marker.
    void LevelCheck();
    /// The lesson is reset: before parking, the markers count afresh.
    void ResetLesson();

private:
    bool m_parked = false;
};

}  // namespace gw
