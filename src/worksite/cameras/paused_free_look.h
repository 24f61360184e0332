#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class AimCamera;
class GameObject;

/// Free look while the game is paused, on a gameplay camera. While the time scale is at or below
/// `pausedBelow` (a pause screen is up), a drag that starts on free screen or on one of
/// `lookAreas` (the pause screen's shade, which covers the screen) swings the view round what the
/// camera follows (the machine of its VehicleFollowCamera or DragMouseOrbit, or the worker of its
/// SmoothFollow) with
/// the AimCamera `aim`, at the distance the camera stood, from `minimumHeightAngle` above level to
/// nearly overhead and never into the ground. The follow behaviour rests meanwhile and
/// the view stays where it was let go; once the game runs again the follow behaviour takes the
/// camera back, easing round from there. A drag that starts on a button or the pause window does
/// nothing.
class PausedFreeLook : public Behaviour {
public:
    std::vector<Ref<GameObject>> lookAreas;  ///< UI elements a look may start on
    Ref<AimCamera> aim;                       ///< the spherical orbit that turns the view
    float pausedBelow = 0.05f;                ///< time scale at or below which the game counts as paused
    float minimumHeightAngle = 3.0f;          ///< degrees the view stays above level with what it looks round
    bool looking = false;                     ///< a look drag is in progress

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool StartsOnLookArea() const;
    void BeginLook();
    void GiveBack();
    Ref<Behaviour> m_resting;  ///< the follow behaviour switched off for the look
};

}  // namespace gw
