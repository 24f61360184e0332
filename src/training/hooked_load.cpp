#include "training/hooked_load.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "construction/collect_rail.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/body_pairs.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"
#include "training/collect_objects.h"
#include "training/lift_box.h"

namespace gw {

namespace {

constexpr float kPullRate = 8.0f;        ///< 1/s: a stretched sling takes up this share of its stretch per second
constexpr float kMaxPull = 3.0f;         ///< m/s: the fastest a sling hauls its load in
constexpr float kTurnTime = 0.3f;        ///< s in which a hung load turns to follow the hook
constexpr float kMaxSpin = 3.0f;         ///< rad/s
constexpr float kTautSlack = 0.05f;      ///< m of slack under which the sling counts as taut
constexpr float kMinLowerSpeed = 0.5f;   ///< m/s at the end of a set-down
constexpr float kLowerEase = 3.0f;       ///< 1/s: a set-down slows down as it nears its place
constexpr float kMinTurnRate = 90.0f;    ///< degrees/s of a set-down that only has to turn
constexpr float kStillSpeed = 0.05f;     ///< m/s under which a falling load counts as still
constexpr float kRestAfter = 0.3f;       ///< s a let-go load must stay still to be at rest
constexpr float kAlignedWithin = 1.5f;   ///< degrees off its heading a let-go load may rest at
constexpr float kRopeWidth = 0.05f;      ///< m
constexpr float kSunkAllowed = 0.05f;    ///< m a hung load may sit in the ground before it is lifted out
constexpr float kMaxHookSpeed = 8.0f;    ///< m/s of the hook a hung load follows at most
constexpr float kSlipStretch = 1.5f;     ///< m a caught load may fall behind the sling's length
constexpr float kSlipAfter = 0.5f;       ///< s it may stay caught so before it slips off the hook
constexpr Color kRopeColour{0.12f, 0.12f, 0.12f, 1.0f};

float Heading(const Transform& t) {
    Vector3 f = t.forward();
    f.y = 0.0f;
    if (f.SqrMagnitude() < 0.04f) {
        f = t.up();
        f.y = 0.0f;
    }
    if (f.SqrMagnitude() < 1e-8f) return 0.0f;
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0.0f, degrees, 0.0f);
}

/// The angular velocity (rad/s) that turns `from` into `to` in `seconds`, at most kMaxSpin.
Vector3 SpinTowards(const Quaternion& from, const Quaternion& to, float seconds) {
    Quaternion d = (to * from.Inverse()).Normalized();
    if (d.w < 0.0f) d = {-d.x, -d.y, -d.z, -d.w};
    float half = std::acos(std::min(1.0f, d.w));
    float s = std::sin(half);
    if (s < 1e-6f) return {};
    Vector3 axis{d.x / s, d.y / s, d.z / s};
    return Vector3::ClampMagnitude(axis * (2.0f * half / seconds), kMaxSpin);
}

/// Of the rotations `base` turned about the world's up by whole multiples of `symmetry` degrees,
/// the one nearest to `current`.
Quaternion NearestRepeat(const Quaternion& base, const Quaternion& current, float symmetry) {
    if (!(symmetry > 0.0f) || symmetry >= 360.0f) return base;
    Quaternion best = base;
    float bestAngle = Quaternion::Angle(current, base);
    for (float turn = symmetry; turn < 359.5f; turn += symmetry) {
        Quaternion candidate = Yaw(turn) * base;
        float angle = Quaternion::Angle(current, candidate);
        if (angle < bestAngle) {
            best = candidate;
            bestAngle = angle;
        }
    }
    return best;
}

bool IsCarrier(const Transform& t) {
    const GameObject* o = t.gameObject();
    return o->GetComponent<CollectObjects>() || o->GetComponent<LiftBox>() || o->GetComponent<CollectRail>();
}

}  // namespace

float HookedLoad::HeadingOf(const Transform& t) {
    return Heading(t);
}

bool HookedLoad::CanTake(GameObject* item) {
    const HookedLoad* load = Of(item);
    return !load || load->Current() == State::Lying || load->Current() == State::Hanging;
}

HookedLoad* HookedLoad::Of(GameObject* object) {
    return object ? object->GetComponent<HookedLoad>() : nullptr;
}

bool HookedLoad::SetDown(GameObject* load, const Transform* place, GameObject* shownAtRest,
                         std::function<void()> atRest) {
    HookedLoad* hung = Of(load);
    if (!hung || !place) return false;
    hung->SetDownOnto(*place, shownAtRest, std::move(atRest));
    return true;
}

Transform* HookedLoad::Hook() const {
    return carried ? m_hook.Get() : nullptr;
}

void HookedLoad::Awake() {
    Remember();
}

void HookedLoad::Remember() {
    if (m_remembered) return;
    m_remembered = true;
    Transform* t = transform();
    m_homeParent = t->parent();
    m_homePosition = t->localPosition();
    m_homeRotation = t->localRotation();
    m_homeActive = gameObject()->activeSelf();
    if (auto* body = GetComponent<Rigidbody>()) {
        m_homeBody = true;
        m_homeKinematic = body->isKinematic;
    }
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) m_homeTriggers.emplace_back(c, c->isTrigger);
}

std::vector<Collider*> HookedLoad::OwnColliders() const {
    return gameObject()->GetComponents<Collider>();
}

Rigidbody* HookedLoad::Body(bool create) {
    if (!m_body) {
        m_body = GetComponent<Rigidbody>();
        if (!m_body && create) {
            m_body = gameObject()->AddComponent<Rigidbody>();
            m_body->mass = mass;
            m_addedBody = true;
        }
    }
    if (m_body && create && !m_body->enabled()) m_body->SetEnabled(true);
    return m_body.Get();
}

void HookedLoad::CheckTaken() {
    Transform* parent = transform()->parent();
    if (!parent || parent == m_homeParent.Get() || !IsCarrier(*parent)) return;
    if (Current() == State::Lowering || (carried && m_hook.Get() == parent)) {
        // Already on its way down, or its own hook took it again (its colliders met the hook anew
        // as they turned solid): it stays where it is, and hangs on as it did.
        transform()->SetParent(m_homeParent.Get(), true);
        if (Rigidbody* body = m_body.Get(); body && carried) body->isKinematic = false;
        return;
    }
    if (carried) Unhang();
    Hang(*parent);
}

void HookedLoad::Hang(Transform& hook) {
    Remember();
    m_hook = &hook;
    m_carrier = &hook;
    transform()->SetParent(m_homeParent.Get(), true);

    // The hook's child stands for the load, so that the hook counts as carrying.
    GameObject* holder = GameObject::Create("Sling", &hook);
    holder->transform()->SetLocalPosition({});
    holder->transform()->SetLocalRotation(Quaternion::identity());
    m_sling = holder;
    GameObject* rope = GameObject::Create("Rope", holder->transform());
    auto* look = rope->AddComponent<MeshRenderer>();
    look->primitive = PrimitiveType::Cylinder;
    look->material().color = kRopeColour;
    m_rope = rope->transform();

    for (Collider* c : OwnColliders()) c->isTrigger = false;
    Rigidbody* body = Body(true);
    // In and out of the simulation as kinematic first: whatever the body touched before (the hook
    // itself, as likely as not) is forgotten, and it joins as a new dynamic body.
    body->isKinematic = true;
    Physics::SyncTransforms();
    body->isKinematic = false;
    Physics::SyncTransforms();
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // The machine: the topmost of the hook's ancestors with a body, with every body under it.
    Transform* machine = nullptr;
    for (Transform* up = &hook; up; up = up->parent())
        if (up->gameObject()->GetComponent<Rigidbody>()) machine = up;
    m_carrierBodies.clear();
    if (machine) {
        for (Rigidbody* other : machine->gameObject()->GetComponentsInChildren<Rigidbody>(true))
            if (other != body) m_carrierBodies.emplace_back(other);
    }
    IgnoreCarrier();

    // The sling pulls at the load's middle (or its given centre) and is as long as from the hook
    // down to the load's top, plus the sling itself.
    Bounds box;
    bool any = false;
    for (Collider* c : OwnColliders()) {
        if (any) {
            Bounds more = c->bounds();
            box.Encapsulate(more.min());
            box.Encapsulate(more.max());
        } else {
            box = c->bounds();
            any = true;
        }
    }
    Vector3 middle = any ? box.center : transform()->position();
    m_attach = centre == Vector3{} ? transform()->InverseTransformPoint(middle) : centre;
    Vector3 attachAt = transform()->TransformPoint(m_attach);
    float top = any ? box.max().y : attachAt.y;
    m_length = std::max(0.1f, top - attachAt.y + sling);
    m_hangRotation = Yaw(-HeadingOf(hook)) * transform()->rotation();
    m_hookAt = hook.position();
    m_hasHookAt = false;
    m_caught = 0.0f;
    state = static_cast<int>(State::Hanging);
    carried = true;
}

void HookedLoad::Unhang() {
    if (GameObject* holder = m_sling.Get()) {
        holder->transform()->SetParent(nullptr, true);  // the hook is empty at once
        Object::Destroy(holder);
    }
    m_sling = nullptr;
    m_rope = nullptr;
    m_hook = nullptr;
    m_hasHookAt = false;
    carried = false;
}

void HookedLoad::IgnoreCarrier() {
    Rigidbody* body = m_body.Get();
    if (!body) return;
    for (const Ref<Rigidbody>& other : m_carrierBodies)
        if (other && other->isActiveAndEnabled()) BodyPairs::Ignore(*body, *other);
}

void HookedLoad::SetDownOnto(const Transform& place, GameObject* shownAtRest, std::function<void()> atRest) {
    Remember();
    if (carried) Unhang();
    Rigidbody* body = Body(true);
    body->isKinematic = true;
    m_targetPosition = place.position();
    m_targetRotation = NearestRepeat(place.rotation(), transform()->rotation(), yawSymmetry);
    m_shownAtRest = shownAtRest;
    m_atRest = std::move(atRest);
    state = static_cast<int>(State::Lowering);
}

void HookedLoad::LetGo(bool align, float heading, bool place) {
    Remember();
    if (carried) Unhang();
    m_fallPlaces = place;
    Rigidbody* body = Body(true);
    body->isKinematic = false;
    for (Collider* c : OwnColliders()) c->isTrigger = false;
    m_align = align;
    m_heading = heading;
    m_still = 0.0f;
    state = static_cast<int>(State::Falling);
}

void HookedLoad::ResetLesson() {
    if (!m_remembered) return;
    Unhang();
    if (Transform* hook = m_carrier.Get()) {
        GameObject* self = gameObject();
        if (auto* rails = hook->gameObject()->GetComponent<CollectRail>()) {
            if (rails->rail.Get() == self) rails->rail = nullptr;
            if (rails->patch.Get() == self) rails->patch = nullptr;
        }
        if (auto* items = hook->gameObject()->GetComponent<CollectObjects>()) {
            for (Ref<GameObject>* slot : {&items->Tyre, &items->Pipe, &items->Pillar})
                if (slot->Get() == self) *slot = nullptr;
        }
        if (auto* lift = hook->gameObject()->GetComponent<LiftBox>()) lift->PutBack(self);
    }
    m_carrier = nullptr;
    m_atRest = {};
    m_shownAtRest = nullptr;
    Transform* t = transform();
    t->SetParent(m_homeParent.Get(), true);
    t->SetLocalPosition(m_homePosition);
    t->SetLocalRotation(m_homeRotation);
    for (auto& [collider, trigger] : m_homeTriggers)
        if (collider) collider->isTrigger = trigger;
    if (Rigidbody* body = m_body.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        if (m_addedBody) {
            body->SetEnabled(false);  // back to a plain solid of the scene
        } else {
            body->isKinematic = m_homeKinematic;
        }
    }
    gameObject()->SetActive(m_homeActive);
    state = static_cast<int>(State::Lying);
}

void HookedLoad::FixedUpdate() {
    CheckTaken();
    switch (Current()) {
        case State::Hanging:
            if (!m_hook) {
                LetGo();
                break;
            }
            IgnoreCarrier();
            PullOnSling();
            break;
        case State::Lowering:
            IgnoreCarrier();
            Lower();
            break;
        case State::Falling:
            IgnoreCarrier();
            Fall();
            break;
        default: break;
    }
}

void HookedLoad::PullOnSling() {
    Rigidbody* body = m_body.Get();
    if (!body || body->isKinematic) return;
    const float dt = Time::deltaTime;
    if (!(dt > 0.0f)) return;
    Vector3 hookAt = m_hook->position();
    // A hook put somewhere at once (a machine reset) does not fling its load after it.
    Vector3 hookVelocity = m_hasHookAt ? Vector3::ClampMagnitude((hookAt - m_hookAt) / dt, kMaxHookSpeed) : Vector3{};
    m_hookAt = hookAt;
    m_hasHookAt = true;

    KeepAboveGround(*body);
    Vector3 attachAt = body->position() + body->rotation() * m_attach;
    Vector3 d = attachAt - hookAt;
    float distance = d.Magnitude();
    if (distance < 1e-4f) return;
    Vector3 n = d / distance;
    // Against the hook's own motion: a taut sling lets the load go no further out than its length,
    // and hauls a stretch back in, no faster than kMaxPull, so that what blocks the load wins.
    Vector3 relative = body->velocity() - hookVelocity;
    // A hook lowered below its load (into a hole, past the ground) leaves the sling slack: it
    // never drags the load down.
    const bool below = attachAt.y < hookAt.y;
    const bool taut = below && distance > m_length - kTautSlack;
    if (below && distance > m_length) {
        float outward = Vector3::Dot(relative, n);
        float allowed = -std::min((distance - m_length) * kPullRate, kMaxPull);
        if (outward > allowed) relative -= n * (outward - allowed);
    }
    if (taut) {
        // The swing about the hook dies away.
        Vector3 swing = relative - n * Vector3::Dot(relative, n);
        relative -= swing * (1.0f - std::exp(-swingDamping * dt));
        // Slung, it turns with the hook and hangs level as it was taken.
        Quaternion wanted = Yaw(HeadingOf(*m_hook)) * m_hangRotation;
        body->SetAngularVelocity(SpinTowards(body->rotation(), wanted, kTurnTime));
    }
    body->SetVelocity(hookVelocity + relative);
    // Caught on something while the hook goes on: past a stretch no sling takes, it slips off.
    m_caught = below && distance > m_length + kSlipStretch ? m_caught + dt : 0.0f;
    if (m_caught > kSlipAfter) LetGo();
}

void HookedLoad::KeepAboveGround(Rigidbody& body) {
    const Terrain* ground = Terrain::activeTerrain.Get();
    if (!ground) return;
    bool any = false;
    float lowest = 0.0f;
    for (Collider* c : OwnColliders()) {
        float y = c->bounds().min().y;
        lowest = any ? std::min(lowest, y) : y;
        any = true;
    }
    if (!any) return;
    Vector3 at = body.position();
    // The ground just dug away or put back under it, or a hook that pressed it in: it comes up
    // onto the surface rather than stay caught inside it.
    float sunk = ground->SampleHeight(at) + ground->GetPosition().y - lowest;
    if (sunk <= kSunkAllowed) return;
    transform()->SetPosition(at + Vector3::up() * sunk);
    Vector3 v = body.velocity();
    if (v.y < 0.0f) body.SetVelocity({v.x, 0.0f, v.z});
}

void HookedLoad::Lower() {
    const float dt = Time::deltaTime;
    Transform* t = transform();
    Vector3 at = t->position();
    Quaternion turned = t->rotation();
    float distance = Vector3::Distance(at, m_targetPosition);
    float speed = Mathf::Clamp(distance * kLowerEase, kMinLowerSpeed, lowerSpeed);
    float step = speed * dt;
    float angle = Quaternion::Angle(turned, m_targetRotation);
    // Turning as it goes, so that it arrives turned.
    float turn = distance > step ? angle * step / distance : angle;
    turn = std::max(turn, kMinTurnRate * dt);
    const bool arrived = distance <= step && angle <= turn;
    at = Vector3::MoveTowards(at, m_targetPosition, step);
    turned = Quaternion::RotateTowards(turned, m_targetRotation, turn);
    if (arrived) {
        at = m_targetPosition;
        turned = m_targetRotation;
    }
    t->SetPositionAndRotation(at, turned);
    if (!arrived) return;
    state = static_cast<int>(State::Placed);
    if (GameObject* model = m_shownAtRest.Get()) {
        // The model standing at the same pose takes over; the load itself is put away (a reset
        // brings it back).
        model->SetActive(true);
        gameObject()->SetActive(false);
    }
    m_shownAtRest = nullptr;
    std::function<void()> done = std::move(m_atRest);
    m_atRest = {};
    if (done) done();
}

void HookedLoad::Fall() {
    Rigidbody* body = m_body.Get();
    if (!body) return;
    KeepAboveGround(*body);
    if (m_align) {
        // Turns flat to the nearest repeat of its heading as it falls and settles.
        Quaternion wanted = NearestRepeat(Yaw(m_heading), body->rotation(), yawSymmetry);
        body->SetAngularVelocity(SpinTowards(body->rotation(), wanted, kTurnTime * 0.5f));
    }
    const bool still = body->velocity().Magnitude() < kStillSpeed &&
                       (!m_align || Quaternion::Angle(body->rotation(), NearestRepeat(Yaw(m_heading), body->rotation(),
                                                                                    yawSymmetry)) < kAlignedWithin);
    m_still = still ? m_still + Time::deltaTime : 0.0f;
    if (m_still < kRestAfter) return;
    body->SetVelocity({});
    body->SetAngularVelocity({});
    if (m_fallPlaces) {
        body->isKinematic = true;  // set down where it belongs: it stays where it landed
        state = static_cast<int>(State::Placed);
    } else {
        state = static_cast<int>(State::Lying);  // dropped: the hook may take it again
    }
}

void HookedLoad::LateUpdate() {
    CheckTaken();
    if (carried) ShowSling();
}

void HookedLoad::ShowSling() {
    Transform* rope = m_rope.Get();
    Transform* hook = m_hook.Get();
    if (!rope || !hook) return;
    Vector3 from = hook->position();
    Vector3 attachAt = transform()->TransformPoint(m_attach);
    Vector3 to = attachAt + Vector3::up() * std::max(0.0f, m_length - sling);
    Vector3 d = to - from;
    float length = d.Magnitude();
    if (length < 1e-3f) {
        rope->SetLocalScale({0, 0, 0});
        return;
    }
    rope->SetPositionAndRotation((from + to) * 0.5f, Quaternion::FromToRotation(Vector3::up(), d / length));
    Vector3 parentScale = rope->parent() ? rope->parent()->lossyScale() : Vector3::one();
    auto safe = [](float s) { return std::abs(s) > 1e-6f ? s : 1.0f; };
    rope->SetLocalScale({kRopeWidth / safe(parentScale.x), length * 0.5f / safe(parentScale.y),
                         kRopeWidth / safe(parentScale.z)});
}

void HookedLoad::OnDisable() {
    if (carried) Unhang();
}

void HookedLoad::OnDestroy() {
    if (carried) Unhang();
}

}  // namespace gw
