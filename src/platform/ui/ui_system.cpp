/*
 * Flattens the canvas trees into one list of draw items, and runs the UI's steps at two points of
 * the frame. The lists of canvases, controls and joysticks hold plain pointers, so an entry must
 * be removed before its object is freed. After input is latched, the pointer is routed first, then
 * joysticks publish and controls refresh, so colours follow the new pointer state. At the frame's
 * end the immediate-mode callbacks fill `m_immediate`, which the next latch moves to
 * `m_immediateOnScreen` for hit tests. The draw list is built afresh on each call.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace gw {

namespace {

// Keeps one entry per item, so a second registration doesn't make a control refresh or a joystick
// publish twice a frame.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// Sibling indices from the scene root down, the surviving objects' scene after the active one.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    // Collected from the object upwards and reversed below. A child with index 2 under a root with
    // index 1 in the active scene gets {0, 1, 2}. Vectors compare item by item, and a parent's
    // shorter key sorts before its children's.
    for (const Transform* t = object.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    Engine* engine = Engine::Current();
    key.push_back(engine && object.scene() == &engine->persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

Rect Scaled(const Rect& r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

/// The clip in force below the masks passed so far.
struct Clip {
    // Kept apart from `rect`: masks that don't overlap leave a rectangle of no size, which must
    // hide everything, not lift the clip.
    bool on = false;
    Rect rect;
};

// `group` and `clip` come by value, so what an object changes in them reaches its own graphics and
// its subtree, but not its siblings.
void Walk(GameObject* go, const UiFrame& frame, GroupState group, bool isRoot, Canvas* canvas, float scale,
          Clip clip, std::vector<UiDrawItem>& out) {
    // The root canvas was already checked by RootCanvases.
    if (!isRoot) {
        if (const Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) group = g->Apply(group);
    const Rect screen = Scaled(frame.CanvasRect(), scale);
    if (const RectMask* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
        if (clip.on) {
            // Reading and writing `clip.rect` in one call works because Intersect computes all
            // four edges before it writes `out`.
            Rect::Intersect(clip.rect, screen, clip.rect);
        } else {
            clip.rect = screen;
        }
        clip.on = true;
    }
    for (const auto& c : go->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->IsAlive() || !graphic->enabled()) continue;
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = canvas;
        item.screenRect = screen;
        item.color = graphic->DrawColor();
        item.color.a *= group.alpha;
        item.scaleFactor = scale;
        item.blocksRaycasts = group.blocksRaycasts;
        item.interactable = group.interactable;
        item.clipped = clip.on;
        item.clipRect = clip.rect;
        out.push_back(item);
    }
    for (Transform* child : go->transform()->children()) {
        GameObject* cgo = child->gameObject();
        if (!cgo->activeInHierarchy()) continue;
        Walk(cgo, RectTransform::ChildFrame(frame, go, *cgo), group, false, canvas, scale, clip, out);
    }
}

}  // namespace

UiSystem::UiSystem() {
    // The listener holds `this`, so the destructor must remove it.
    m_latchListener = Input::AddLatchListener([this] { AfterInputLatched(); });
}

UiSystem::~UiSystem() {
    Input::RemoveLatchListener(m_latchListener);
}

UiSystem* UiSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Ensure() {
    if (UiSystem* ui = Find()) return *ui;
    return *Engine::Get().AdoptSystem(std::make_unique<UiSystem>());
}

void UiSystem::AddCanvas(Canvas* canvas) {
    AddOnce(m_canvases, canvas);
}
void UiSystem::RemoveCanvas(Canvas* canvas) {
    RemoveAll(m_canvases, canvas);
}
void UiSystem::AddSelectable(Selectable* selectable) {
    AddOnce(m_selectables, selectable);
}
void UiSystem::RemoveSelectable(Selectable* selectable) {
    RemoveAll(m_selectables, selectable);
}
void UiSystem::AddJoystick(OnScreenJoystick* joystick) {
    AddOnce(m_joysticks, joystick);
}
void UiSystem::RemoveJoystick(OnScreenJoystick* joystick) {
    RemoveAll(m_joysticks, joystick);
}

void UiSystem::RegisterGui(Behaviour* owner, std::function<void()> onGui) {
    for (GuiCallback& entry : m_gui) {
        // A second registration replaces the callback in place, so its owner keeps its turn in the
        // order.
        if (entry.owner.Get() == owner) {
            entry.onGui = std::move(onGui);
            return;
        }
    }
    m_gui.push_back({Ref<Behaviour>(owner), std::move(onGui)});
}

void UiSystem::UnregisterGui(Behaviour* owner) {
    // Entries whose owner has died go as well.
    m_gui.erase(std::remove_if(m_gui.begin(), m_gui.end(),
                               [owner](const GuiCallback& e) { return !e.owner || e.owner.Get() == owner; }),
                m_gui.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : m_canvases) {
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas())
            entries.push_back({c, HierarchyKey(*c->gameObject())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : RootCanvases()) {
        GameObject* go = canvas->gameObject();
        const Transform* parent = go->transform()->parent();
        // Starts from the groups above the canvas. Walk applies the canvas object's own group,
        // which would count twice if included here.
        GroupState group = parent ? CanvasGroup::StateOf(*parent->gameObject()) : GroupState{};
        Walk(go, RectTransform::CanvasFrame(*canvas), group, true, canvas, canvas->ScaleFactor(), Clip{},
             out);
    }
    return out;
}

bool UiSystem::ImmediateBlocks(Vector2 screenPoint) const {
    // Tests last frame's items, because this frame's callbacks haven't run yet when the pointer is
    // routed.
    for (const ImmediateItem& item : m_immediateOnScreen) {
        if (item.kind != ImmediateItem::Kind::Label && item.rect.Contains(screenPoint)) return true;
    }
    return false;
}

bool UiSystem::ImmediatePressStart(Vector2& out) const {
    out = m_pressStart;
    return m_pressValid;
}

void UiSystem::AfterInputLatched() {
    m_immediateOnScreen = std::move(m_immediate);
    // A moved-from vector has no promised content, so it is emptied before the new frame records
    // into it.
    m_immediate.clear();
    if (Input::GetMouseButtonDown(0)) {
        m_pressStart = Input::mousePosition();
        m_pressValid = true;
    } else if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
        // The start point stays valid in the frame of the release, so callbacks can still compare
        // press and release, and lapses on the first frame without either.
        m_pressValid = false;
    }

    if (EventSystem* es = EventSystem::current.Get()) es->Process();

    // Copies: what runs here may enable or disable others. Removed ones are dead or not live.
    const std::vector<OnScreenJoystick*> joysticks = m_joysticks;
    for (OnScreenJoystick* j : joysticks) {
        if (j->IsAlive() && j->isActiveAndEnabled()) j->Publish();
    }
    const std::vector<Selectable*> selectables = m_selectables;
    for (Selectable* s : selectables) {
        if (s->IsAlive() && s->isActiveAndEnabled()) s->RefreshVisuals();
    }
}

void UiSystem::EndOfFrame() {
    // A copy: a callback may register or unregister others.
    const std::vector<GuiCallback> callbacks = m_gui;
    for (const GuiCallback& entry : callbacks) {
        // Looked up at its turn, since an earlier callback may have destroyed or disabled the
        // owner.
        Behaviour* owner = entry.owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        // Caught one by one: a failing callback stays registered and doesn't keep the later ones
        // from running.
        try {
            entry.onGui();
        } catch (const std::exception& e) {
            Log::Error(owner->gameObject()->Path() + ": " + owner->TypeName() + ".OnGUI failed: " + e.what());
        } catch (...) {
            Log::Error(owner->gameObject()->Path() + ": " + owner->TypeName() + ".OnGUI failed");
        }
    }
    m_gui.erase(std::remove_if(m_gui.begin(), m_gui.end(), [](const GuiCallback& e) { return !e.owner; }),
                m_gui.end());
}

}  // namespace gw
