#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/bounds.h"

namespace gw {

class CarController;
class DragMouseOrbit;
class GameObject;
class HoldButton;
class MouseLook2;
class Terrain;
class Text;
class Transform;
class WalkingCharacter;

/// The machine and prop showroom: steps through its exhibits with the previous / next keys (or
/// buttons), points the orbit camera at the selected one (framed by its bounds: dragging turns
/// the view), and writes its name on screen. The selected exhibit alone takes the player's
/// controls: a machine drives (its engine by the Engine button, then W A S D), the walking worker
/// walks; and the joints of its model (boom, stick, bucket, tipping body, blade...) can be moved
/// one at a time: the joint key picks the next, the up and down keys (or held buttons) turn it.
///
/// A machine with a cab camera ("CabCamera" somewhere in it) can be looked at from the seat: the
/// camera key puts the view there, riding with the machine, and dragging looks round the cab with
/// the free look `cabLook`; the camera key again (or another exhibit) returns to the orbit.
///
/// An exhibit may hold other exhibits (the whole site as the first one): its joints and controls
/// are its own, not theirs.
class Showroom : public Behaviour {
public:
    std::vector<Ref<Transform>> exhibits;
    /// The ground the exhibits stand on: painted as a yard of worked earth and gravel around them,
    /// with gravel and sand under the heaps, when the showroom starts (none: left as it is).
    Ref<Terrain> ground;
    int selected = 0;                 ///< index into exhibits
    Ref<DragMouseOrbit> orbit;        ///< the camera that orbits the selection
    Ref<MouseLook2> cabLook;          ///< the free look of the same camera, from a cab's seat
    Ref<Transform> focus;             ///< what the orbit camera looks at: moved to the selection's centre
    Ref<Text> nameText;               ///< the selection's name
    Ref<Text> countText;              ///< "3 / 31"
    Ref<Text> hintText;               ///< what the selection's controls are
    Ref<GameObject> engineButton;     ///< shown for drivable exhibits
    Ref<GameObject> jointControls;    ///< shown for exhibits with joints
    Ref<HoldButton> jointUpButton;    ///< turns the chosen joint while held
    Ref<HoldButton> jointDownButton;  ///< turns it back while held
    float jointSpeed = 35.0f;  ///< degrees per second
    float jointRange = 75.0f;  ///< degrees either way from the joint's rest pose
    float viewPitch = 20.0f;   ///< degrees, the camera's pitch when an exhibit is selected
    float viewYaw = 40.0f;     ///< degrees off the exhibit's front
    /// Joints that turn about their vertical axis (slewing upper bodies); others pitch about x.
    std::vector<std::string> turntableJoints{"ExcBase", "UpperBody", "Turret", "Swing", "Slew"};
    /// Joints left out of the tester (parts moved by the driving itself). Wheels, track rollers and
    /// hydraulic cylinders (with what they carry) are always left out: their own components move them.
    std::vector<std::string> ignoredJoints{"SteeringWheel"};

    /// "DumpTruck" → "Dump Truck", "BigRock2" → "Big Rock 2".
    static std::string DisplayName(std::string_view objectName);

    void Next();
    void Previous();
    void Select(int index);
    /// Starts or stops the selected machine's engine.
    void ToggleEngine();
    /// Picks the selected exhibit's next joint.
    void NextJoint();
    /// From the orbit to the selected machine's seat and back; nothing for an exhibit without a cab.
    void ToggleCabView();
    /// True while the view is from a cab's seat.
    bool inCab() const { return m_cab != nullptr; }
    /// The selected exhibit's cab camera spot, or null.
    Transform* CabOf(Transform* exhibit) const;
    /// Shows or hides every exhibit (the bare ground, for comparing pictures).
    void ShowExhibits(bool shown);
    /// Logs where each exhibit lies on screen through the main camera, one line each:
    /// "showroom: on screen NAME X Y W H [machine]" in pixels from the top left ("machine" for
    /// those that drive), or "showroom: not on screen NAME [machine]" for one not wholly in view.
    /// Window tests compare screenshots there.
    void LogScreenBounds();

    /// The selected exhibit (null when there is none).
    Transform* Selection() const;
    /// World bounds of what an exhibit shows: its active renderers and colliders; an exhibit that
    /// holds other exhibits (the whole site) is bounded by them.
    Bounds ExhibitBounds(int index) const;
    /// True when other exhibits lie inside this one.
    bool HoldsExhibits(int index) const;
    /// The joints of the selected exhibit, in tree order.
    const std::vector<Ref<Transform>>& joints() const { return m_joints; }
    /// Index of the joint the joint keys move (-1: none).
    int jointIndex() const { return m_joint; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// A joint met so far, with its rest pose (kept across selections).
    struct JointState {
        Ref<Transform> joint;
        Quaternion rest;
        float angle = 0.0f;  ///< degrees from rest
    };
    bool IsExhibit(const Transform* t) const;
    bool IsTestableJoint(Transform* selection, Transform* t) const;
    void Apply();
    void PaintYard();
    JointState& StateOf(Transform* joint);
    void MoveJoint(float degrees);
    void WriteTexts();

    std::vector<JointState> m_known;
    std::vector<Ref<Transform>> m_joints;
    int m_joint = -1;
    Vector3 m_focusOffset{};  ///< the framed centre in the selection's own space
    Ref<Transform> m_cab;     ///< the cab the view is from (none: orbiting)
    void LeaveCab();
};

}  // namespace gw
