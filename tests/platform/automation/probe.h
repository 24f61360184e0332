/*
 * Supplies the component that the automation tests look up, read and call by name. Its public
 * members hold known starting values, its small methods change them, and Update logs the escape
 * key and pointer button as the component saw them. Register has to run before a test names Probe
 * or its members through the type registry.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"

namespace gw::test {

enum class ProbeGear { Low, High, Reverse };

}  // namespace gw::test

namespace gw {
// The specialization must stand in a namespace enclosing the template, hence the switch from
// gw::test back to gw, and must come before anything uses the names of ProbeGear.
template <>
struct EnumNames<test::ProbeGear> {
    // Keep the names in the enumerators' order: High has the value 1 and is entry 1.
    static std::vector<std::string> Get() { return {"Low", "High", "Reverse"}; }
};
}  // namespace gw

namespace gw::test {

/// A component with a field of every basic kind, refs, methods callable by name, and a record
/// of the input it saw (frame numbers are Time::frameCount during Update).
class Probe : public Behaviour {
public:
    bool flag = true;
    int count = 3;
    float speed = 2.5f;
    // Holds both quotes and a backslash, the two characters that need escaping in a quoted string.
    std::string label = "say \"hi\" \\ bye";
    Vector3 offset{1.0f, -2.0f, 3.5f};
    Color tint{0.25f, 0.5f, 0.75f, 1.0f};
    ProbeGear gear = ProbeGear::High;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> items;
    std::vector<int> levels{10, 20};
    int updates = 0;  ///< Update calls so far

    // Frame numbers, not counts: escapeHeld gains one entry for each Update in which the key reads
    // as held. These logs are not registered below, so tests read them from C++.
    std::vector<std::int64_t> escapeDown, escapeHeld, escapeUp;
    // Unlike the key logs, these keep the pointer's position and not the frame.
    std::vector<Vector2> pointerDown, pointerHeld, pointerUp;

    void Update() override {
        ++updates;
        if (Input::GetKeyDown("escape")) escapeDown.push_back(Time::frameCount);
        if (Input::GetKey("escape")) escapeHeld.push_back(Time::frameCount);
        if (Input::GetKeyUp("escape")) escapeUp.push_back(Time::frameCount);
        if (Input::GetMouseButtonDown(0)) pointerDown.push_back(Input::mousePosition());
        if (Input::GetMouseButton(0)) pointerHeld.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) pointerUp.push_back(Input::mousePosition());
    }

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Rename(std::string text) { label = std::move(text); }
    void Quit() { Application::Quit(); }
    void Travel(std::string scene) { SceneManager::LoadScene(scene); }

    /// Registers Probe (idempotent).
    static void Register() {
        // Runs before the check below, so the platform types, Behaviour among them, are asked for
        // ahead of Probe on every call.
        RegisterPlatformTypes();
        TypeRegistry& r = TypeRegistry::Get();
        // The registry outlives a single test, so a second call leaves here instead of adding
        // Probe again.
        if (r.Find<Probe>()) return;
        // Only members listed here can be found by name; a new field or method needs its own line.
        r.Component<Probe>("Probe")
            .Base<Behaviour>()
            .Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("gear", &Probe::gear)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("items", &Probe::items)
            .Field("levels", &Probe::levels)
            .Field("updates", &Probe::updates)
            .Method("Bump", &Probe::Bump)
            .Method("Add", &Probe::Add)
            .Method("Rename", &Probe::Rename)
            .Method("Quit", &Probe::Quit)
            .Method("Travel", &Probe::Travel);
    }
};

}  // namespace gw::test
