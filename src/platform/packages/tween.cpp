/*
 * Turns an object by interpolating Euler angles. Begin stores the start angles and the signed turn
 * for each axis; Update then adds scaled time, and Apply maps it through Phase and the easing
 * curve to a rotation.
 */
#include "platform/packages/tween.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gw {

float Tween::EaseInOutCubic(float t) {
    t = Mathf::Clamp01(t);
    if (t < 0.5f) return 4.0f * t * t * t;
    // For t = 0.75, u is 0.5 and the result 1 - 0.125 / 2 = 0.9375.
    float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u / 2.0f;
}

float Tween::Phase(float elapsed, float time, TweenLoop loop) {
    // Avoids dividing by zero: a tween without duration is at its end at once.
    if (time <= 0.0f) return 1.0f;
    float u = elapsed / time;
    switch (loop) {
        case TweenLoop::None: return Mathf::Clamp01(u);
        // At 2.5 s of a 2 s tween u is 1.25: Loop gives 0.25, PingPong 0.75.
        case TweenLoop::Loop: return Mathf::Repeat(u, 1.0f);
        case TweenLoop::PingPong: return Mathf::PingPong(u, 1.0f);
    }
    return 1.0f;
}

Tween* Tween::RotateTo(GameObject& target, const TweenArgs& args) {
    Tween* tween = target.GetComponent<Tween>();
    if (!tween) tween = target.AddComponent<Tween>();
    tween->args = args;
    tween->Begin();
    return tween;
}

void Tween::Begin() {
    Transform* t = transform();
    m_from = args.isLocal ? t->localEulerAngles() : t->eulerAngles();
    // From 350 to 10 degrees the turn is +20, not -340.
    m_delta =
        Vector3(Mathf::DeltaAngle(m_from.x, args.rotation.x), Mathf::DeltaAngle(m_from.y, args.rotation.y),
                Mathf::DeltaAngle(m_from.z, args.rotation.z));
    m_elapsed = 0.0f;
    m_running = true;
    m_begun = true;
}

void Tween::Start() {
    // RotateTo may have begun it already; beginning again would restart it.
    if (!m_begun) Begin();
}

void Tween::Apply() {
    float f = Phase(m_elapsed, args.time, args.loopType);
    if (args.easeType == TweenEase::EaseInOutCubic) f = EaseInOutCubic(f);
    Quaternion q = Quaternion::Euler(m_from + m_delta * f);
    if (args.isLocal)
        transform()->SetLocalRotation(q);
    else
        transform()->SetRotation(q);
}

void Tween::Update() {
    if (!m_running) return;
    m_elapsed += Time::deltaTime;
    Apply();
    // Checked after Apply, so the last step lands exactly on the end.
    if (args.loopType == TweenLoop::None && m_elapsed >= args.time) m_running = false;
}

}  // namespace gw
