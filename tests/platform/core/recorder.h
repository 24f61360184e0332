/*
 * Gives lifecycle tests their probes: a behaviour that writes its calls to one shared list,
 * helpers that query the list, and a behaviour that only counts. Tests clear the list themselves,
 * and Recorder::Register must run before methods are called by name.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/reflect/type_registry.h"

namespace gw::test {

/// Every lifecycle call of every Recorder, in order, as "label:Call".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

inline int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : Events()) n += e == event;
    return n;
}

// Finds the first occurrence, so an event repeated over several frames is judged by its earliest
// call; -1 means it was not logged.
inline int IndexOf(const std::string& event) {
    for (std::size_t i = 0; i < Events().size(); ++i) {
        if (Events()[i] == event) return static_cast<int>(i);
    }
    return -1;
}

/// Records its lifecycle calls; has methods to call by name and a routine.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    int ticks = 0;
    int routineSteps = 0;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> items;

    void Awake() override { Events().push_back(label + ":Awake"); }
    void OnEnable() override { Events().push_back(label + ":OnEnable"); }
    void OnDisable() override { Events().push_back(label + ":OnDisable"); }
    void Start() override { Events().push_back(label + ":Start"); }
    void FixedUpdate() override { Events().push_back(label + ":FixedUpdate"); }
    void Update() override { Events().push_back(label + ":Update"); }
    void LateUpdate() override { Events().push_back(label + ":LateUpdate"); }
    void OnDestroy() override { Events().push_back(label + ":OnDestroy"); }

    void Tick() { ++ticks; }
    void Add(int n) { ticks += n; }
    // Never ends by itself. The count rises before each wait, so it is already 1 when the first
    // wait begins.
    Routine Steps(float wait) {
        for (;;) {
            ++routineSteps;
            co_await WaitForSeconds{wait};
        }
    }
    Routine Outer() {
        Events().push_back(label + ":outer-begin");
        co_await Inner();
        Events().push_back(label + ":outer-end");
    }
    Routine Inner() {
        co_await NextFrame{};
        co_await NextFrame{};
        Events().push_back(label + ":inner-done");
    }

    // Invoke and SendMessage find methods by the names given here. The fixture calls this before
    // each test, so it runs repeatedly in one process.
    static void Register() {
        TypeRegistry::Get()
            .Component<Recorder>("Recorder")
            .Base<Behaviour>()
            .Field("label", &Recorder::label)
            .Field("ticks", &Recorder::ticks)
            .Field("other", &Recorder::other)
            .Field("peer", &Recorder::peer)
            .Field("items", &Recorder::items)
            .Method("Tick", &Recorder::Tick)
            .Method("Add", &Recorder::Add);
    }
};

/// A behaviour with only Update: counts frames.
class Counter : public Behaviour {
public:
    int updates = 0;
    int fixedUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    // Adds to the same count as Update, so a Tick by name would look like an extra frame.
    void Tick() { ++updates; }
};

// The label is set only after AddComponent returns; a Recorder that wakes inside that call logs
// its first events as "r". In a scene builder objects are dormant, so there the label is in place
// first.
inline GameObject* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(label, parent);
    go->AddComponent<Recorder>()->label = label;
    return go;
}

}  // namespace gw::test
