#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "worksite/cameras/mouse_look2.h"

namespace gw {

/// A developer's capture tool: F takes a numbered screenshot, I and O start and stop a frame
/// sequence, P pauses the game; with AllowMovement its object (a camera) flies with W/A/S/D,
/// turns with the mouse (MouseLook2's free look, without a button held) and zooms with the wheel.
///
/// Recording: the game is held still (time scale 0) from the frame a sequence frame is due until
/// it is captured, then runs on at the time scale it had. Ending a sequence (O) sets the time scale
/// back to 1; otherwise the tool leaves the time scale alone, so a pause panel's slow motion holds.
/// LockCurser locks the cursor (Cursor::lockState) every physics step while set.
class ScreenShotScript : public Behaviour {
public:
    std::string ImagePrefix = "Image ";  ///< file name before the number
    int imageName = 0;                   ///< number of the last image taken (stored as "ImageName")
    int resolutionX = 4;                 ///< capture size as a multiple of the screen size
    float CurrentTime = 0.0f;            ///< s since the last frame of a sequence
    bool TakingScreenShots = false;      ///< a sequence is being captured
    float VideoRecordingFPS = 12.0f;     ///< frames per second of a sequence
    bool StartRecording = false;         ///< asked to capture a sequence (I on, O off)
    bool inScreenShot = false;           ///< a capture was asked for in this frame
    bool paused = false;                 ///< P toggled the game to a stop
    bool AllowMovement = false;          ///< the object flies with the keys and the mouse
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;  ///< degrees of yaw per unit of "Mouse X"
    float sensitivityY = 15.0f;  ///< degrees of pitch per unit of "Mouse Y"
    float minimumX = -360.0f;    ///< kept for the scenes; no behaviour depends on it
    float maximumX = 360.0f;     ///< kept for the scenes; no behaviour depends on it
    float minimumY = -60.0f;     ///< lowest pitch, degrees
    float maximumY = 60.0f;      ///< highest pitch, degrees
    float rotationY = 0.0f;      ///< accumulated pitch, degrees (up is positive)
    float MoveSpeed = 20.0f;     ///< m/s for W/A/S/D
    float ZoomAmount = 0.0f;     ///< wheel travel so far, within ±MaxZoom
    float MaxZoom = 1e8f;        ///< limit of ZoomAmount
    float ZoomSpeed = 10.0f;     ///< m per unit of wheel travel
    bool LockCurser = false;     ///< keep the cursor locked to the window

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    /// Stores the next number under "ImageName" and captures the screen to
    /// ImagePrefix + number + ".png".
    void TakeScreenShot();

private:
    void MoveCamera();

    bool m_holding = false;        // time is held for a sequence frame not captured yet
    float m_heldTimeScale = 1.0f;  // the time scale to resume at once it is captured
};

}  // namespace gw
