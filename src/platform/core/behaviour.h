#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/reflect/value.h"

namespace gw {

class Collider;
struct Collision;
class Routine;

/// Lifecycle calls a component type overrides; only those are iterated by the frame loop.
enum CallbackBits : std::uint32_t {
    kCallAwake = 1u << 0,
    kCallOnEnable = 1u << 1,
    kCallOnDisable = 1u << 2,
    kCallStart = 1u << 3,
    kCallFixedUpdate = 1u << 4,
    kCallUpdate = 1u << 5,
    kCallLateUpdate = 1u << 6,
    kCallOnDestroy = 1u << 7,
};

/// Identifies a started routine (0 = none).
using RoutineId = std::uint64_t;

/// A component with an enabled flag and the lifecycle calls. Runs only while enabled and its
/// object is active in the hierarchy. Override the calls as public members.
class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return m_live; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

    /// Runs the registered method `method` of this component after `delay` seconds of scaled time.
    /// Runs even while the object is inactive; dies with the component.
    void Invoke(std::string_view method, float delay);
    /// As Invoke, then every `period` seconds.
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    /// Starts a routine owned by this behaviour: it runs at once up to its first wait. Stopped when
    /// the behaviour is disabled, its object deactivated, or it is destroyed. Returns 0 (and the
    /// routine does not run) when the behaviour is not active and enabled.
    RoutineId StartRoutine(Routine&& routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls the method registered as `method` on every behaviour of this behaviour's object.
    void SendMessage(std::string_view method, const Value& arg = {}) const;

private:
    friend class Engine;
    friend class GameObject;
    std::uint32_t m_callbacks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;               ///< OnEnable ran and OnDisable has not
    bool m_pendingStart = false;       ///< in the engine's pending-start list
    bool m_pendingDestroyNow = false;  ///< being destroyed: never live again
};

/// The lifecycle calls type T overrides, found at compile time.
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint32_t mask = 0;
        if (!std::is_same_v<decltype(&T::Awake), void (Behaviour::*)()>) mask |= kCallAwake;
        if (!std::is_same_v<decltype(&T::OnEnable), void (Behaviour::*)()>) mask |= kCallOnEnable;
        if (!std::is_same_v<decltype(&T::OnDisable), void (Behaviour::*)()>) mask |= kCallOnDisable;
        if (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) mask |= kCallStart;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kCallFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kCallUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kCallLateUpdate;
        if (!std::is_same_v<decltype(&T::OnDestroy), void (Behaviour::*)()>) mask |= kCallOnDestroy;
        return mask;
    }
}

}  // namespace gw
