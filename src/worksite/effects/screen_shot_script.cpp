#include "worksite/effects/screen_shot_script.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {
constexpr const char* kImageName = "ImageName";
}

void ScreenShotScript::Start() {
    imageName = Prefs::GetInt(kImageName, 0);
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    imageName = SaturatingAdd(imageName, 1);
    Prefs::SetInt(kImageName, imageName);
    // A failed capture (no window) is logged by the capture itself; the number stays used.
    ScreenCapture::CaptureScreenshot(ImagePrefix + std::to_string(imageName) + ".png", resolutionX);
    if (m_holding) {
        m_holding = false;
        Time::timeScale = m_heldTimeScale;
    }
}

void ScreenShotScript::FixedUpdate() {
    Cursor::lockState = LockCurser ? CursorLockMode::Locked : CursorLockMode::None;
    // Keys are latched per frame, so every physics step of the frame of a release sees it.
    if (Input::GetKeyUp("f")) TakeScreenShot();
    if (Input::GetKeyUp("i")) StartRecording = true;
    if (Input::GetKeyUp("o")) {
        StartRecording = false;
        CancelInvoke("TakeScreenShot");
        m_holding = false;
    }
    if (!StartRecording) {
        // Only the end of a sequence resets the speed; a paused or slowed game stays so.
        if (TakingScreenShots) Time::timeScale = 1.0f;
        TakingScreenShots = false;
    } else {
        TakingScreenShots = true;
    }
}

void ScreenShotScript::Update() {
    if (AllowMovement) MoveCamera();
    if (Input::GetKeyUp("f")) TakeScreenShot();
    if (Input::GetKeyUp("p")) {
        paused = !paused;
        Time::timeScale = paused ? 0.0f : 1.0f;
        m_holding = false;  // the pause key's choice stands after a pending capture
    }
    if (TakingScreenShots) {
        CurrentTime += Time::deltaTime;
        if (CurrentTime > 1.0f / VideoRecordingFPS) {
            CurrentTime = 0.0f;
            // Held still until the frame is captured (TakeScreenShot resumes).
            if (!m_holding) m_heldTimeScale = Time::timeScale;
            m_holding = true;
            Time::timeScale = 0.0f;
            Invoke("TakeScreenShot", 0.0f);
        }
    }
    inScreenShot = false;
}

void ScreenShotScript::MoveCamera() {
    Transform* t = transform();
    const float step = MoveSpeed * Time::deltaTime;
    if (Input::GetKey("w")) t->Translate(Vector3::forward() * step, Space::Self);
    if (Input::GetKey("s")) t->Translate(Vector3::back() * step, Space::Self);
    if (Input::GetKey("a")) t->Translate(Vector3::left() * step, Space::Self);
    if (Input::GetKey("d")) t->Translate(Vector3::right() * step, Space::Self);

    MouseLook2::Look(*t, axes, Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), sensitivityX, sensitivityY,
                     minimumY, maximumY, rotationY);

    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0.0f) {
        ZoomAmount = Mathf::Clamp(ZoomAmount + wheel, -MaxZoom, MaxZoom);
        const float travel = std::min(std::fabs(wheel), MaxZoom - std::fabs(ZoomAmount));
        t->Translate(Vector3::forward() * (travel * ZoomSpeed * Mathf::Sign(wheel)), Space::Self);
    }
}

}  // namespace gw
