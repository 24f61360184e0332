#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"

namespace gw {

class GameObject;

enum class TweenEase { Linear, EaseInOutCubic };
enum class TweenLoop {
    None,     ///< once, then the tween stops at its end
    Loop,     ///< from the start again, forever
    PingPong  ///< to the end and back, forever
};

template <>
struct EnumNames<TweenEase> {
    static std::vector<std::string> Get() { return {"Linear", "EaseInOutCubic"}; }
};
template <>
struct EnumNames<TweenLoop> {
    static std::vector<std::string> Get() { return {"None", "Loop", "PingPong"}; }
};

/// What a rotation tween does.
struct TweenArgs {
    Vector3 rotation;   ///< Euler angles to turn to, degrees
    float time = 1.0f;  ///< s for one way
    TweenEase easeType = TweenEase::EaseInOutCubic;
    TweenLoop loopType = TweenLoop::None;
    bool isLocal = true;  ///< the angles are the local rotation (else the world rotation)
};

/// Turns its object from the rotation it has when the tween begins to `args.rotation`, each Euler
/// angle the short way round, over `args.time` seconds of scaled time along the easing curve.
/// Begins when it starts (placed in a scene) or when RotateTo is called.
class Tween : public Behaviour {
public:
    TweenArgs args;

    /// Tweens `target`'s rotation (its Tween is reused, or one is added) and begins at once.
    static Tween* RotateTo(GameObject& target, const TweenArgs& args);
    /// Begins again from the current rotation.
    void Begin();
    bool IsRunning() const { return m_running; }

    /// 4t³ for the first half, mirrored for the second: slow, fast, slow.
    static float EaseInOutCubic(float t);
    /// Share of the way at `elapsed` seconds into a tween of that loop type (before easing).
    static float Phase(float elapsed, float time, TweenLoop loop);

    void Start() override;
    void Update() override;

private:
    void Apply();
    Vector3 m_from;
    Vector3 m_delta;
    float m_elapsed = 0.0f;
    bool m_running = false;
    bool m_begun = false;
};

}  // namespace gw
