#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/routine_runner.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"

namespace gw {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

/// A platform module that takes part in the frame (physics, audio...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After every FixedUpdate of a fixed step: the physics step and its trigger/collision calls.
    virtual void FixedStep(float /*dt*/) {}
    /// After the frame's deferred work (destroys, scene change), before the store flush.
    virtual void EndOfFrame() {}
    /// Before a scene's objects are destroyed for a scene change.
    virtual void BeforeSceneUnload() {}
};

/// The runtime: owns every object, runs the frame, the scheduled calls, the routines and the
/// scene changes. One engine exists at a time; platform statics reach it through Get().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current() { return s_current; }

    /// Runs one frame of `realDeltaSeconds` real time (clamped to Time::maximumDeltaTime).
    void Tick(double realDeltaSeconds);

    Scene& activeScene() { return *m_activeScene; }
    /// Where DontDestroyOnLoad objects live.
    Scene& persistentScene() { return *m_persistentScene; }
    Scheduler& scheduler() { return m_scheduler; }
    RoutineRunner& routines() { return m_routines; }

    void SetSceneSource(std::shared_ptr<SceneSource> source) { m_sceneSource = std::move(source); }
    const SceneSource* sceneSource() const { return m_sceneSource.get(); }
    /// Starts with a scene at once (no frame needed). False when it cannot be loaded.
    bool LoadSceneNow(const std::string& name);
    /// Requests a direct scene change at the end of the frame.
    bool RequestSceneLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(std::string_view name);
    /// Background loads read their scene on a worker thread (the window game). When off (headless
    /// runs, tests) a background load reads its scene at the end of the frame it was asked for and
    /// activates it at the end of the next one, so runs are repeatable frame for frame.
    void SetThreadedLoads(bool threaded) { m_threadedLoads = threaded; }
    /// True while a scene change is requested or a background load runs.
    bool SceneChangePending() const;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    /// Takes a system over: it takes part in every frame and is destroyed with the engine, after
    /// every object (so components may still reach it in OnDisable / OnDestroy).
    template <class T>
    T* AdoptSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        m_ownedSystems.push_back(std::move(system));
        AddSystem(raw);
        return raw;
    }
    /// The first system of type T, or null.
    template <class T>
    T* GetSystem() const {
        for (EngineSystem* s : m_systems) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    /// Build mode: objects created meanwhile stay dormant (no lifecycle calls) until WakeTree.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild() { --m_buildDepth; }
    bool building() const { return m_buildDepth > 0; }
    /// Brings a dormant tree to life: Awake and OnEnable for what is active, in tree order.
    void WakeTree(GameObject* root);

    /// Every live object (scene order not guaranteed); for tools and tests.
    std::vector<GameObject*> AllObjects() const;
    /// Root objects of the active scene followed by the surviving ones, in order.
    std::vector<GameObject*> SearchRoots() const;
    /// Object by path "/A/B" among SearchRoots (inactive included).
    GameObject* FindByPath(std::string_view path) const;

    /// Frames ticked so far.
    std::int64_t frames() const { return m_frames; }
    /// Scenes switched to so far (a reload of the same scene counts too).
    std::int64_t sceneLoads() const { return m_sceneLoads; }

    // Used by GameObject, Transform, Behaviour and Object.
    GameObject* CreateObject(std::string name, Transform* parent);
    void OnAttached(Component* component, std::type_index type, std::uint32_t callbacks);
    void SetActive(GameObject* object, bool active);
    void SetEnabled(Behaviour* behaviour, bool enabled);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void MakePersistent(GameObject* object);
    void OnParentChanged(GameObject* object);

private:
    struct DelayedDestroy {
        std::shared_ptr<ObjectToken> token;
        double due;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a direct load
        std::unique_ptr<PreparedScene> prepared;
        std::atomic<float> progress{0.0f};
        std::atomic<bool> finished{false};
        std::string error;
        std::thread worker;
    };

    void CallSafely(Behaviour* b, const char* what, void (Behaviour::*call)());
    void RefreshLive(Behaviour* b);
    void UpdateHierarchy(GameObject* object);
    void RunPendingStarts();
    void RunList(std::vector<Behaviour*>& list, const char* what, void (Behaviour::*call)());
    void DestroyTree(GameObject* object);
    void DestroyComponent(Component* component);
    void RunDeferredWork();
    void ProcessSceneChange();
    void SwitchTo(const std::string& name, const PreparedScene& prepared);
    void CompactAndFree();
    void UpdateAsyncProgress();

    static inline Engine* s_current = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<Behaviour*> m_fixedList;
    std::vector<Behaviour*> m_updateList;
    std::vector<Behaviour*> m_lateList;
    std::vector<Behaviour*> m_pendingStarts;
    std::vector<Object*> m_pendingDestroys;
    std::vector<DelayedDestroy> m_delayedDestroys;
    /// Destroyed objects and components, freed at the end of the frame.
    std::vector<std::unique_ptr<Object>> m_graveyard;
    bool m_listsDirty = false;
    Scheduler m_scheduler;
    RoutineRunner m_routines;
    std::vector<EngineSystem*> m_systems;
    std::vector<std::unique_ptr<EngineSystem>> m_ownedSystems;
    std::shared_ptr<SceneSource> m_sceneSource;
    std::unique_ptr<PendingLoad> m_pendingLoad;
    double m_fixedAccumulator = 0.0;
    double m_realTime = 0.0;
    std::int64_t m_frames = 0;
    std::int64_t m_sceneLoads = 0;
    int m_buildDepth = 0;
    bool m_threadedLoads = true;
};

}  // namespace gw
