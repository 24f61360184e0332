#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A load the excavator's hook carries: a tyre, pipe, pillar, the cylinder, the trench box, a rail
/// or a rail patch. A hook component takes it by making it a child of its volume (CollectObjects,
/// LiftBox, CollectRail); from then on the load is a body of its own, hung on a short sling below
/// the hook: it swings, settles plumb below the hook, rests on the ground when lowered (the sling
/// goes slack) and is stopped by the world, trucks and props, while it never touches the machine
/// that carries it. The load itself stays where it was in the scene; a "Sling" child of the hook
/// stands for it there, so the hook's child count still says whether it carries something.
///
/// It leaves the hook in one of two ways: set down onto a place (lowered and turned to the place's
/// pose at a bounded speed, never jumping there) or let go (it falls and settles where it lands).
/// ResetLesson takes the load back to where it lay at the start.
class HookedLoad : public Behaviour {
public:
    /// What the load is doing.
    enum class State { Lying, Hanging, Lowering, Falling, Placed };

    Vector3 centre{};          ///< its own point the sling pulls at (zero: the middle of its colliders)
    float bottom = 0.0f;       ///< kept for the lesson files: its own colliders meet the ground now
    float sling = 0.6f;        ///< metres of sling from the hook down to the load's top
    float swingDamping = 2.0f; ///< 1/s at which a swing dies away
    float mass = 250.0f;       ///< kg, when the load has no body of its own
    /// Degrees of turn after which the load looks the same from above (a rail or a patch: 180): a
    /// set-down turns it the short way to its place's heading or to one of these repeats of it.
    float yawSymmetry = 360.0f;
    float lowerSpeed = 2.5f;   ///< m/s at most while it is set down
    int state = 0;             ///< a State, as an int for scripts and the inspector
    bool carried = false;      ///< hanging from a hook

    /// Degrees of heading of `t` about the world's up: where its forward points, or, with the
    /// forward near plumb (a stick pointing down), where its up points.
    static float HeadingOf(const Transform& t);
    /// False for a load a hook must not take: one on its way onto its place, falling, or placed.
    static bool CanTake(GameObject* item);
    /// The load on `object`, or null.
    static HookedLoad* Of(GameObject* object);
    /// Sets `load` down onto `place` as SetDownOnto does; false (and nothing done) when it has no
    /// HookedLoad or no place is given.
    static bool SetDown(GameObject* load, const Transform* place, GameObject* shownAtRest,
                        std::function<void()> atRest = {});

    /// Leaves the hook (if on one) and is lowered onto `place`'s pose, turning the short way (with
    /// `yawSymmetry`). At rest: when `shownAtRest` is given that object (a model standing at the
    /// same pose) shows in its stead and the load hides; otherwise the load stays there, solid.
    /// Then `atRest` runs.
    void SetDownOnto(const Transform& place, GameObject* shownAtRest, std::function<void()> atRest = {});
    /// Leaves the hook and falls, turning to `heading` degrees (or a repeat of it by `yawSymmetry`)
    /// as it goes when `align` is set; it comes to rest where it lands, placed there for good with
    /// `place`, or to be taken again without. A hung load caught on something while its hook goes
    /// on slips off so, after half a second at 1.5 m past its sling's length.
    void LetGo(bool align = false, float heading = 0.0f, bool place = false);
    /// R: back to where and how it lay at the start, off the hook and shown, whatever it was doing
    /// (the lesson's counts start again with it).
    void ResetLesson();

    State Current() const { return static_cast<State>(state); }
    /// The hook it hangs from, or null.
    Transform* Hook() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Remember();
    /// Watches for a hook component having taken the load (made it its child).
    void CheckTaken();
    void Hang(Transform& hook);
    void Unhang();
    void IgnoreCarrier();
    void PullOnSling();
    /// A hung load found inside the ground is lifted out onto it.
    void KeepAboveGround(Rigidbody& body);
    void Lower();
    void Fall();
    void ShowSling();
    Rigidbody* Body(bool create);
    /// The solid colliders of the load itself (its object and children without a body of their own).
    std::vector<Collider*> OwnColliders() const;

    // The start.
    bool m_remembered = false;
    Ref<Transform> m_homeParent;
    Vector3 m_homePosition;
    Quaternion m_homeRotation;
    bool m_homeActive = true;
    bool m_homeKinematic = false;
    bool m_homeBody = false;
    std::vector<std::pair<Ref<Collider>, bool>> m_homeTriggers;

    // On the hook.
    Ref<Transform> m_hook;
    Ref<Transform> m_carrier;  ///< the hook that took it last (kept after it let go)
    Ref<GameObject> m_sling;
    Ref<Transform> m_rope;
    Ref<Rigidbody> m_body;
    bool m_addedBody = false;
    std::vector<Ref<Rigidbody>> m_carrierBodies;
    Vector3 m_attach;              ///< local point the sling pulls at
    float m_length = 1.0f;         ///< metres from the hook to that point with the sling taut
    Quaternion m_hangRotation;     ///< the load's rotation relative to the hook's heading
    Vector3 m_hookAt;  ///< where the hook was at the last physics step
    bool m_hasHookAt = false;

    // Set down or let go.
    Vector3 m_targetPosition;
    Quaternion m_targetRotation;
    Ref<GameObject> m_shownAtRest;
    std::function<void()> m_atRest;
    bool m_align = false;
    float m_heading = 0.0f;
    float m_still = 0.0f;   ///< seconds a falling load has hardly moved
    bool m_fallPlaces = false;  ///< a falling load is set down where it belongs
    float m_caught = 0.0f;  ///< seconds a hung load has been held back past its sling's stretch
};

}  // namespace gw
