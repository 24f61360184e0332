/*
 * Owns the game objects and drives the callbacks of the behaviours attached to them, one frame at
 * a time. Tick sets the clock values, runs zero or more fixed steps, then the per-frame callbacks,
 * and ends with queued destroys, a possible scene change and the freeing of memory. Whether a
 * behaviour takes part is decided in RefreshLive, which compares its flags with its last known
 * state and fires OnEnable or OnDisable on a change. Destroying only marks and unlinks; the memory
 * stays until CompactAndFree, so raw pointers held by running loops remain usable until then.
 * Scene data is prepared first and swapped in by SwitchTo.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

/// Pre-order list of a subtree (a snapshot: callbacks may change the tree meanwhile).
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// The newest engine takes over s_current, and the static Time and Input state starts over with it.
Engine::Engine()
    : m_activeScene(std::make_unique<Scene>("")),
      m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    if (s_current) {
        Log::Error("a second Engine was created while one exists; the newest one is used");
    }
    s_current = this;
    Time::Reset();
    Input::Reset();
}

// The load worker is joined first because it writes into m_pendingLoad through a raw pointer, and
// destroying a joinable std::thread would end the process. s_current is cleared last, so OnDisable
// and OnDestroy can still reach the engine through Get().
Engine::~Engine() {
    if (m_pendingLoad && m_pendingLoad->worker.joinable()) m_pendingLoad->worker.join();
    // Quitting: every object gets OnDisable and OnDestroy.
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        // Copied, because DestroyTree detaches each root while the loop runs.
        std::vector<Transform*> roots = scene->roots();
        for (Transform* root : roots) DestroyTree(root->gameObject());
    }
    m_routines.StopAll(nullptr);
    m_scheduler.Clear();
    CompactAndFree();
    // The raw pointers go first, then the owned systems one by one from the back: the last one
    // adopted is destroyed first.
    m_systems.clear();
    while (!m_ownedSystems.empty()) m_ownedSystems.pop_back();
    if (s_current == this) s_current = nullptr;
}

// Ends the process when there is no engine; Current() returns null instead, for callers that can
// do without one.
Engine& Engine::Get() {
    if (!s_current) {
        std::fprintf(stderr, "fatal: no Engine exists\n");
        std::abort();
    }
    return *s_current;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    go->m_scene = parent ? parent->gameObject()->scene() : m_activeScene.get();
    // An object created in build mode starts dormant. Its m_activeInHierarchy is not computed here
    // either; WakeTree does both later.
    go->m_live = !building();
    // The object's own slot in m_objects. DestroyTree relies on it to remove the object without a
    // search, so it must be updated whenever the object moves.
    go->m_index = m_objects.size();
    m_objects.push_back(std::move(owned));
    go->AddComponent<Transform>();
    Transform* t = go->transform();
    t->m_parent = parent;
    if (parent)
        parent->m_children.push_back(t);
    else
        go->m_scene->m_roots.push_back(t);
    if (go->m_live)
        go->m_activeInHierarchy = go->m_activeSelf && (!parent || parent->gameObject()->activeInHierarchy());
    return go;
}

// Sorts a new behaviour into the per-callback lists by its bits, so within a list behaviours run
// in the order they were attached. On a live, active object Awake and OnEnable run before this
// returns, while Start waits for RunPendingStarts. On a dormant or inactive object Awake is left
// to WakeTree or UpdateHierarchy.
void Engine::OnAttached(Component* component, std::type_index /*type*/, std::uint32_t callbacks) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    b->m_callbacks = callbacks;
    if (callbacks & kCallFixedUpdate) m_fixedList.push_back(b);
    if (callbacks & kCallUpdate) m_updateList.push_back(b);
    if (callbacks & kCallLateUpdate) m_lateList.push_back(b);
    GameObject* go = b->gameObject();
    if (go->m_live && go->m_activeInHierarchy) {
        // Set before the call, so an Awake that switches its own object off and on again does not
        // run a second time. RefreshLive also needs it, or OnEnable would not follow.
        b->m_awoken = true;
        if (callbacks & kCallAwake) CallSafely(b, "Awake", &Behaviour::Awake);
        RefreshLive(b);
    }
}

// An exception ends only the callback that threw it; the loop around it goes on with the next
// behaviour. Flags set before the call stay set, so a failed Awake or Start is not tried again.
void Engine::CallSafely(Behaviour* b, const char* what, void (Behaviour::*call)()) {
    try {
        (b->*call)();
    } catch (const std::exception& e) {
        Log::Error(b->gameObject()->Path() + ": " + b->TypeName() + "." + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(b->gameObject()->Path() + ": " + b->TypeName() + "." + what + " failed");
    }
}

// Callers change a flag first and then call this. OnEnable or OnDisable fires only when the
// combined result flips, so the two alternate however often it is called.
void Engine::RefreshLive(Behaviour* b) {
    GameObject* go = b->gameObject();
    bool want = b->IsAlive() && !b->m_pendingDestroyNow && b->m_enabled && b->m_awoken && go->m_live &&
                go->m_activeInHierarchy;
    if (want == b->m_live) return;
    // Stored before the callbacks, so a nested call from OnEnable or OnDisable compares against
    // the new state.
    b->m_live = want;
    if (want) {
        // Start runs once in a lifetime, and m_pendingStart keeps the queue free of duplicates:
        // enabled, disabled and enabled again before the next pass still means one entry.
        if (!b->m_started && !b->m_pendingStart) {
            b->m_pendingStart = true;
            m_pendingStarts.push_back(b);
        }
        if (b->m_callbacks & kCallOnEnable) CallSafely(b, "OnEnable", &Behaviour::OnEnable);
    } else {
        m_routines.StopAll(b);
        if (b->m_callbacks & kCallOnDisable) CallSafely(b, "OnDisable", &Behaviour::OnDisable);
    }
}

// Works in two passes: first the flags of the whole affected subtree, then the callbacks. A
// callback therefore sees parents and children already in their new state. Dormant objects are
// left for WakeTree.
void Engine::UpdateHierarchy(GameObject* object) {
    if (!object->m_live) return;
    std::vector<GameObject*> changed;
    Transform* parent = object->transform()->parent();
    bool parentActive = !parent || parent->gameObject()->m_activeInHierarchy;
    // Recompute the derived flag; an unchanged object means an unchanged subtree.
    auto collect = [&changed](auto& self, GameObject* go, bool aboveActive) -> void {
        if (!go->m_live || go->m_destroying) return;
        bool now = go->m_activeSelf && aboveActive;
        // Example: a parent is switched on but its child has m_activeSelf false. The child's
        // result is false before and after, so nothing below it can change and the walk stops
        // there.
        if (now == go->m_activeInHierarchy) return;
        go->m_activeInHierarchy = now;
        changed.push_back(go);
        for (Transform* child : go->transform()->children()) self(self, child->gameObject(), now);
    };
    collect(collect, object, parentActive);
    for (GameObject* go : changed) {
        if (!go->IsAlive()) continue;
        // The count is fixed and access is by index because a callback may attach components and
        // make the vector grow. The new ones were already handled by OnAttached.
        for (std::size_t i = 0, n = go->m_components.size(); i < n; ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            if (!b || !b->IsAlive()) continue;
            // A behaviour on an object that was inactive so far gets its Awake here, at the first
            // activation.
            if (go->m_activeInHierarchy && !b->m_awoken) {
                b->m_awoken = true;
                if (b->m_callbacks & kCallAwake) CallSafely(b, "Awake", &Behaviour::Awake);
            }
            RefreshLive(b);
        }
    }
}

void Engine::WakeTree(GameObject* root) {
    if (!root || !root->IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        // The flags of the whole tree are set before any Awake runs. The list has parents before
        // children, so the parent's value read below is already up to date.
        go->m_live = true;
        Transform* parent = go->transform()->parent();
        go->m_activeInHierarchy = go->m_activeSelf && (!parent || parent->gameObject()->m_activeInHierarchy);
    }
    for (GameObject* go : subtree) {
        if (!go->IsAlive() || !go->m_activeInHierarchy) continue;
        for (std::size_t i = 0, n = go->m_components.size(); i < n; ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            // An earlier Awake may have activated this object through SetActive, in which case
            // UpdateHierarchy has already woken the behaviour.
            if (!b || !b->IsAlive() || b->m_awoken) continue;
            // An earlier Awake may have deactivated this object.
            if (!go->m_activeInHierarchy) break;
            b->m_awoken = true;
            if (b->m_callbacks & kCallAwake) CallSafely(b, "Awake", &Behaviour::Awake);
            RefreshLive(b);
        }
    }
}

// Changes only the object's own flag. Below an inactive parent the new value is kept without
// callbacks and takes effect once the parent becomes active.
void Engine::SetActive(GameObject* object, bool active) {
    if (object->m_activeSelf == active) return;
    object->m_activeSelf = active;
    UpdateHierarchy(object);
}

void Engine::SetEnabled(Behaviour* behaviour, bool enabled) {
    if (behaviour->m_enabled == enabled) return;
    behaviour->m_enabled = enabled;
    RefreshLive(behaviour);
}

void Engine::OnParentChanged(GameObject* object) {
    UpdateHierarchy(object);
}

// Moves the whole tree even when called for a child, since all objects of a tree share one scene.
// SwitchTo destroys only the roots of the active scene, so the tree survives scene changes.
void Engine::MakePersistent(GameObject* object) {
    Transform* root = object->transform()->root();
    GameObject* rootObject = root->gameObject();
    if (rootObject->m_scene == m_persistentScene.get()) return;
    root->Detach();
    m_persistentScene->m_roots.push_back(root);
    std::vector<GameObject*> subtree;
    CollectSubtree(rootObject, subtree);
    for (GameObject* go : subtree) go->m_scene = m_persistentScene.get();
}

// ---------------------------------------------------------------- destroying

void Engine::Destroy(Object* object, float delay) {
    // A delayed request keeps the token instead of the pointer, because the object may be
    // destroyed and freed before the time comes. The delay counts in scaled time; zero or less
    // means the end of this frame.
    if (delay > 0.0f) {
        m_delayedDestroys.push_back({object->Token(), Time::timeAsDouble + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_pendingDestroy) return;
        go->m_pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->m_pendingDestroy) return;
        c->m_pendingDestroy = true;
    }
    m_pendingDestroys.push_back(object);
}

void Engine::DestroyImmediate(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyTree(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

void Engine::DestroyTree(GameObject* object) {
    if (!object->IsAlive() || object->m_destroying) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked before any callback, so a nested DestroyTree on one of these objects returns at once
    // and UpdateHierarchy skips them.
    for (GameObject* go : subtree) go->m_destroying = true;
    // First every OnDisable, then every OnDestroy, parents before children.
    for (GameObject* go : subtree) {
        for (std::size_t i = 0, n = go->m_components.size(); i < n; ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            if (!b || !b->IsAlive()) continue;
            // Forces RefreshLive to a false result: OnDisable fires if the behaviour was live, and
            // enabling it again from a callback has no effect.
            b->m_pendingDestroyNow = true;
            RefreshLive(b);
        }
    }
    for (GameObject* go : subtree) {
        for (std::size_t i = 0, n = go->m_components.size(); i < n; ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get());
            // A behaviour that never had Awake, because its object was never active, gets no
            // OnDestroy either.
            if (b && b->IsAlive() && b->m_awoken && (b->m_callbacks & kCallOnDestroy)) {
                CallSafely(b, "OnDestroy", &Behaviour::OnDestroy);
            }
        }
    }
    // Detached only after the callbacks, which can therefore still reach the parent.
    if (object->IsAlive()) object->transform()->Detach();
    for (GameObject* go : subtree) {
        for (auto& c : go->m_components) {
            if (c->IsAlive()) {
                // RefreshLive stopped the routines before OnDisable, so this catches those started
                // in OnDisable or OnDestroy.
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_routines.StopAll(b);
                c->MarkDestroyed();
            }
        }
        go->MarkDestroyed();
    }
    m_listsDirty = true;
    // Move the objects out of the live list; their memory goes at the end of the frame.
    for (GameObject* go : subtree) {
        // Removal by swapping with the last entry. With five objects and index 1, the object from
        // slot 4 moves to slot 1 and its m_index becomes 1. The order of m_objects is therefore
        // not the order of creation.
        std::size_t index = go->m_index;
        if (index >= m_objects.size() || m_objects[index].get() != go) continue;
        m_graveyard.push_back(std::move(m_objects[index]));
        if (index + 1 != m_objects.size()) {
            m_objects[index] = std::move(m_objects.back());
            m_objects[index]->m_index = index;
        }
        m_objects.pop_back();
    }
}

void Engine::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    if (component == go->transform()) {
        Log::Error(go->Path() + ": a Transform cannot be destroyed on its own; destroy the object");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        b->m_pendingDestroyNow = true;
        RefreshLive(b);
        if (b->m_awoken && (b->m_callbacks & kCallOnDestroy))
            CallSafely(b, "OnDestroy", &Behaviour::OnDestroy);
        m_routines.StopAll(b);
    }
    // The component stays in the object's m_components until CompactAndFree, so loops that are
    // walking that vector by index are not disturbed. m_hasDeadComponents tells the sweep which
    // objects to look at.
    component->MarkDestroyed();
    go->m_hasDeadComponents = true;
    m_listsDirty = true;
}

void Engine::RunDeferredWork() {
    // Destroys requested this frame (a destroy may request more: loop until none is left).
    while (!m_pendingDestroys.empty()) {
        std::vector<Object*> batch;
        // Swapped out because callbacks push new requests into the member while the batch runs.
        batch.swap(m_pendingDestroys);
        for (Object* o : batch) {
            // An object may already be gone, for example when its parent came earlier in the same
            // batch.
            if (o->IsAlive()) DestroyImmediate(o);
        }
    }
    if (!m_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        // Entries not yet due stay in front and the due ones move to the tail, both in request
        // order. The due ones are taken out before any destroy, since a callback may add to
        // m_delayedDestroys. The small tolerance absorbs rounding in the summed time.
        auto split =
            std::stable_partition(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                  [](const DelayedDestroy& d) { return d.due > Time::timeAsDouble + 1e-9; });
        due.assign(split, m_delayedDestroys.end());
        m_delayedDestroys.erase(split, m_delayedDestroys.end());
        for (const DelayedDestroy& d : due) {
            if (d.token->object) DestroyImmediate(d.token->object);
        }
    }
    ProcessSceneChange();
}

// Dead behaviours must leave the lists before the graveyard is cleared, or the lists would keep
// pointers to freed memory.
void Engine::CompactAndFree() {
    if (m_listsDirty) {
        auto dead = [](const Behaviour* b) { return !b->IsAlive(); };
        for (auto* list : {&m_fixedList, &m_updateList, &m_lateList, &m_pendingStarts}) {
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        }
        for (auto& go : m_objects) {
            if (!go->m_hasDeadComponents) continue;
            go->m_hasDeadComponents = false;
            auto& comps = go->m_components;
            for (auto& c : comps) {
                // Moving out leaves a null in the slot, which the erase below removes.
                if (!c->IsAlive()) m_graveyard.push_back(std::move(c));
            }
            comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
        }
        m_listsDirty = false;
    }
    m_graveyard.clear();
}

// ---------------------------------------------------------------- the frame

void Engine::RunPendingStarts() {
    // Starts may enable further behaviours; those start in the same pass.
    for (std::size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Behaviour* b = m_pendingStarts[i];
        if (!b->IsAlive()) continue;
        // Cleared even when Start does not run now: a behaviour disabled while waiting is dropped
        // here, and RefreshLive can queue it again when it is next enabled.
        b->m_pendingStart = false;
        if (b->m_started || !b->m_live) continue;
        b->m_started = true;
        if (b->m_callbacks & kCallStart) CallSafely(b, "Start", &Behaviour::Start);
    }
    m_pendingStarts.clear();
}

void Engine::RunList(std::vector<Behaviour*>& list, const char* what, void (Behaviour::*call)()) {
    // Behaviours added meanwhile wait for the next frame.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        // A behaviour attached during Update is already in the LateUpdate list of the same frame,
        // but it has not had Start yet and is skipped.
        if (b->m_live && b->m_started) CallSafely(b, what, call);
    }
}

void Engine::Tick(double realDeltaSeconds) {
    // Written as a negation so that NaN becomes zero as well as negative values.
    if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;
    double unscaled = std::min(realDeltaSeconds, static_cast<double>(Time::maximumDeltaTime));
    ++m_frames;
    ++Time::frameCount;
    Input::BeginFrame();
    UpdateAsyncProgress();

    float scale = std::max(0.0f, Time::timeScale);
    double scaled = unscaled * scale;
    // Real time counts the full delta, not the clamped one. With a maximum of 0.1 and a time scale
    // of 1, a hitch of 2 seconds moves game time by 0.1 and this by 2.
    m_realTime += realDeltaSeconds;
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::deltaTime = static_cast<float>(scaled);
    Time::unscaledTime += static_cast<float>(unscaled);
    Time::realtimeSinceStartup = static_cast<float>(m_realTime);
    // Worked out now but stored after the fixed steps, which set Time::time to their own fixed
    // time.
    double frameTime = Time::timeAsDouble + scaled;

    // Fixed steps on scaled time.
    m_fixedAccumulator += scaled;
    // Example: with a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried into
    // the next frame. The tolerance lets a sum that rounding left just below a step still count,
    // and the small negative rest this can leave is set to zero after the loop. A step of zero or
    // less runs nothing instead of looping forever.
    const double step = Time::fixedDeltaTime;
    while (step > 0.0 && m_fixedAccumulator >= step - 1e-9) {
        m_fixedAccumulator -= step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::time = Time::fixedTime;
        // Also done inside the step, so a new behaviour gets Start before its first FixedUpdate.
        RunPendingStarts();
        RunList(m_fixedList, "FixedUpdate", &Behaviour::FixedUpdate);
        for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->FixedStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
    }
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeAsDouble = frameTime;
    Time::time = static_cast<float>(frameTime);

    RunPendingStarts();
    RunList(m_updateList, "Update", &Behaviour::Update);
    m_scheduler.RunDue();
    m_routines.ResumeDue();
    RunList(m_lateList, "LateUpdate", &Behaviour::LateUpdate);

    RunDeferredWork();
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->EndOfFrame();
    if (SettingsStore* store = SettingsStore::Current()) store->Flush();
    // An injected clock follows the clamped frame time and ignores the time scale.
    if (Clock::IsInjected()) Clock::Advance(unscaled);

    // Last, because everything above may still hold raw pointers to objects destroyed in this
    // frame.
    CompactAndFree();
}

void Engine::AddSystem(EngineSystem* system) {
    // Adding a system twice has no effect. Systems are called in the order they were added.
    if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
}

// Only takes the system out of the frame; an adopted one remains owned by the engine until the
// engine ends.
void Engine::RemoveSystem(EngineSystem* system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

// ---------------------------------------------------------------- lookup

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (const auto& go : m_objects) {
        if (go->IsAlive()) out.push_back(go.get());
    }
    return out;
}

std::vector<GameObject*> Engine::SearchRoots() const {
    std::vector<GameObject*> out = m_activeScene->GetRootGameObjects();
    for (Transform* t : m_persistentScene->roots()) out.push_back(t->gameObject());
    return out;
}

GameObject* Engine::FindByPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    std::size_t slash = path.find('/');
    // For "/UI/Panel/Title" the head is "UI" and "Panel/Title" is looked up below that root.
    // Without a second slash the head is the whole rest and the root itself is the result. Roots
    // may share a name, so the search goes on when one lacks the remaining path.
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : SearchRoots()) {
        if (root->name != head || !root->IsAlive()) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

bool Engine::SceneChangePending() const {
    return m_pendingLoad != nullptr;
}

bool Engine::RequestSceneLoad(std::string_view name) {
    if (!m_sceneSource || !m_sceneSource->HasScene(name)) {
        Log::Error("scene manager: no scene named \"" + std::string(name) + "\"; staying in \"" +
                   m_activeScene->name() + "\"");
        return false;
    }
    // A new request replaces the pending one. The old worker still writes into its PendingLoad, so
    // the caller waits here until it has finished. An unknown name returned above and leaves a
    // pending load as it was.
    if (m_pendingLoad && m_pendingLoad->worker.joinable()) m_pendingLoad->worker.join();
    m_pendingLoad = std::make_unique<PendingLoad>();
    m_pendingLoad->name = std::string(name);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(std::string_view name) {
    if (!RequestSceneLoad(name)) return nullptr;
    PendingLoad* load = m_pendingLoad.get();
    load->operation = std::make_shared<AsyncOperation>();
    if (!m_threadedLoads) return load->operation;
    // The worker shares ownership of the source, so SetSceneSource may replace it meanwhile. The
    // raw load pointer stays valid because a joinable worker is joined before its PendingLoad is
    // dropped.
    std::shared_ptr<SceneSource> source = m_sceneSource;
    load->worker = std::thread([load, source] {
        load->prepared = source->Prepare(load->name, load->progress, load->error);
        // The release store pairs with the acquire loads on the main thread: whoever sees finished
        // as true also sees the complete prepared and error values.
        load->finished.store(true, std::memory_order_release);
    });
    return load->operation;
}

void Engine::UpdateAsyncProgress() {
    if (!m_pendingLoad || !m_pendingLoad->operation) return;
    float p = m_pendingLoad->finished.load(std::memory_order_acquire) ? 1.0f : m_pendingLoad->progress.load();
    // Reading the scene covers only the first 0.9: half read shows 0.45, fully read 0.9. The value
    // 1.0 is set after the switch itself.
    m_pendingLoad->operation->progress = std::clamp(p, 0.0f, 1.0f) * 0.9f;
}

void Engine::ProcessSceneChange() {
    if (!m_pendingLoad) return;
    PendingLoad& load = *m_pendingLoad;
    if (load.operation) {
        // Without a worker the scene is read now and the switch waits for a later call, at the end
        // of the next frame at the earliest. A started worker stays joinable until joined, so
        // threaded loads do not come through here.
        if (!load.worker.joinable() && !load.finished) {
            load.prepared = m_sceneSource->Prepare(load.name, load.progress, load.error);
            load.finished = true;
            UpdateAsyncProgress();
            return;
        }
        // The request stays pending and is checked again each frame until it has been read and its
        // activation is allowed.
        if (!load.finished.load(std::memory_order_acquire) || !load.operation->allowSceneActivation) return;
        if (load.worker.joinable()) load.worker.join();
    } else {
        load.prepared = m_sceneSource->Prepare(load.name, load.progress, load.error);
    }
    // Taken out of the member before the switch, so a callback that requests another scene creates
    // a fresh pending load without touching this one.
    std::unique_ptr<PendingLoad> done = std::move(m_pendingLoad);
    // The old scene has not been touched yet, so after a failed read the game simply stays in it.
    if (!done->prepared) {
        Log::Error("scene manager: \"" + done->name + "\" cannot be loaded: " + done->error);
        if (done->operation) {
            done->operation->failed = true;
            done->operation->isDone = true;
        }
        return;
    }
    SwitchTo(done->name, *done->prepared);
    if (done->operation) {
        done->operation->progress = 1.0f;
        done->operation->isDone = true;
    }
}

void Engine::SwitchTo(const std::string& name, const PreparedScene& prepared) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->BeforeSceneUnload();
    std::vector<Transform*> oldRoots = m_activeScene->roots();
    for (Transform* root : oldRoots) DestroyTree(root->gameObject());
    // Leftover objects of the old scene (if any callback created some) are destroyed too.
    std::vector<Transform*> leftovers = m_activeScene->roots();
    for (Transform* root : leftovers) DestroyTree(root->gameObject());
    // Replaced before the build, because CreateObject puts objects without a parent into
    // m_activeScene.
    m_activeScene = std::make_unique<Scene>(name);
    ++m_sceneLoads;
    std::string error;
    // No callback runs while the scene is being built. Awake comes only once all its objects
    // exist, so they can find each other there.
    BeginBuild();
    bool built = m_sceneSource->Build(prepared, error);
    EndBuild();
    // Build errors are only logged; whatever was built is still woken below.
    if (!built) Log::Error("scene manager: \"" + name + "\" was built with errors: " + error);
    Log::Info("scene: " + name);
    std::vector<Transform*> roots = m_activeScene->roots();
    for (Transform* root : roots) WakeTree(root->gameObject());
}

// RequestSceneLoad sets no operation, so ProcessSceneChange reads the scene and switches within
// this one call.
bool Engine::LoadSceneNow(const std::string& name) {
    if (!RequestSceneLoad(name)) return false;
    ProcessSceneChange();
    return m_activeScene->name() == name;
}

// SceneManager: the game's view of scene loading.

void SceneManager::LoadScene(std::string_view name) {
    Engine::Get().RequestSceneLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Get().RequestSceneLoadAsync(name);
}

// The reference holds only until the next scene change, which replaces the Scene object.
Scene& SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

const std::string& SceneManager::ActiveSceneName() {
    return Engine::Get().activeScene().name();
}

bool SceneManager::SceneExists(std::string_view name) {
    const SceneSource* source = Engine::Get().sceneSource();
    return source && source->HasScene(name);
}

}  // namespace gw
