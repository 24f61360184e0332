/*
 * Lends a gameplay camera to an orbit while the time scale is at or below pausedBelow. Update
 * starts and ends each drag: BeginLook rests the follow behaviour, keeps it in m_resting and seeds
 * the orbit, and LateUpdate then limits the orbit's angle and places the camera. m_resting
 * outlives a single drag, so one pause can hold several looks. GiveBack returns the camera once
 * time runs again or this component is disabled.
 */
#include "worksite/cameras/paused_free_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "worksite/cameras/aim_camera.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw {

namespace {
constexpr float kHalfPi = 1.5707964f;
}

bool PausedFreeLook::StartsOnLookArea() const {
    const Vector2 pointer = Input::mousePosition();
    if (UiSystem* ui = UiSystem::Find(); ui && ui->ImmediateBlocks(pointer)) return false;
    EventSystem* events = EventSystem::current.Get();
    if (!events) return true;
    // The topmost element under the pointer decides: free screen or a look area.
    const RaycastResult* top = nullptr;
    // Held in a named vector because top points into it until the end of the check.
    const std::vector<RaycastResult> hits = events->RaycastAll(pointer);
    for (const RaycastResult& hit : hits) {
        // The highest drawIndex wins: with a look area at 10 and a button at 12 the button
        // decides, and no look starts.
        if (!top || hit.drawIndex > top->drawIndex) top = &hit;
    }
    if (top) {
        return std::any_of(lookAreas.begin(), lookAreas.end(),
                           [&](const Ref<GameObject>& a) { return a.Get() == top->gameObject; });
    }
    return true;
}

void PausedFreeLook::BeginLook() {
    AimCamera* orbit = aim.Get();
    if (!orbit) return;
    Transform* target = nullptr;
    Behaviour* follow = nullptr;
    if (auto* machine = GetComponent<VehicleFollowCamera>(); machine && machine->enabled() && machine->target) {
        target = machine->target.Get();
        follow = machine;
    } else if (auto* walker = GetComponent<SmoothFollow>(); walker && walker->enabled() && walker->target) {
        target = walker->target.Get();
        follow = walker;
    } else if (auto* orbiting = GetComponent<DragMouseOrbit>(); orbiting && orbiting->enabled() && orbiting->target) {
        target = orbiting->target.Get();
        follow = orbiting;
    }
    if (!target && m_resting) {  // a second look in the same pause: round the same thing
        if (auto* machine = dynamic_cast<VehicleFollowCamera*>(m_resting.Get())) target = machine->target.Get();
        if (auto* walker = dynamic_cast<SmoothFollow*>(m_resting.Get())) target = walker->target.Get();
        if (auto* orbiting = dynamic_cast<DragMouseOrbit*>(m_resting.Get())) target = orbiting->target.Get();
    }
    if (!target) return;
    // On a second look nothing was found enabled, so follow is null and m_resting keeps the
    // behaviour from the first.
    if (follow) {
        follow->SetEnabled(false);
        m_resting = follow;
    }
    // Start the orbit where the camera stands, so the view does not jump.
    const Vector3 offset = transform()->position() - target->position();
    // The floor also keeps the division below away from zero when the camera sits on the target.
    const float r = std::max(0.5f, offset.Magnitude());
    orbit->target = target;
    orbit->zoomDistance = r;
    orbit->theta = std::atan2(offset.x, offset.z);
    // Zero is level and negative is above. An offset of (0, 3, 4) gives r 5, theta 0 and fai of
    // about 53 - 90 = -37 degrees.
    orbit->fai = std::acos(Mathf::Clamp(offset.y / r, -1.0f, 1.0f)) - kHalfPi;
    orbit->SetEnabled(true);
    looking = true;
}

void PausedFreeLook::GiveBack() {
    if (AimCamera* orbit = aim.Get()) orbit->SetEnabled(false);
    looking = false;
    // The orbit is already off here, so the two do not both drive the camera.
    if (Behaviour* follow = m_resting.Get()) follow->SetEnabled(true);
    m_resting = nullptr;
}

void PausedFreeLook::Update() {
    if (Time::timeScale > pausedBelow) {
        // Between two looks looking is false while the follow behaviour still rests, hence the
        // check of both.
        if (looking || m_resting) GiveBack();
        return;
    }
    if (!looking && Input::GetMouseButtonDown(0) && StartsOnLookArea()) BeginLook();
    if (looking && !Input::GetMouseButton(0)) {
        // Let go: the view stays where it is until the game runs again.
        if (AimCamera* orbit = aim.Get()) orbit->SetEnabled(false);
        looking = false;
    }
}

void PausedFreeLook::LateUpdate() {
    AimCamera* orbit = aim.Get();
    if (!looking || !orbit || !orbit->target) return;
    // The orbit itself knows no limits: here it stays above the work, from level to nearly overhead,
    // and clear of the ground.
    orbit->fai = Mathf::Clamp(orbit->fai, -80.0f * Mathf::Deg2Rad, -minimumHeightAngle * Mathf::Deg2Rad);
    const float p = orbit->fai + kHalfPi;
    const float r = orbit->zoomDistance;
    const Vector3 offset(r * std::sin(orbit->theta) * std::sin(p), r * std::cos(p), r * std::cos(orbit->theta) * std::sin(p));
    Transform* target = orbit->target.Get();
    const Vector3 at = ClearCameraPosition(target->position() + Vector3::up(), target->position() + offset, target,
                                           0.3f, 0.5f);
    transform()->SetPosition(at);
    // Aimed after placing, because the cleared position may differ from the orbit's own.
    transform()->LookAt(target->position());
}

// Update no longer runs once disabled, so without this the follow behaviour would stay off.
void PausedFreeLook::OnDisable() {
    if (looking || m_resting) GiveBack();
}

}  // namespace gw
