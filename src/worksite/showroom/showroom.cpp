/*
 * Lets a viewer step through a list of exhibits, orbit each one, sit in its cab and move its
 * joints. Changes of selection go through Select, which clamps the index, leaves the cab and runs
 * Apply; Apply hands over the controls, collects the joints, frames the camera and rewrites the
 * texts. Update turns keys and held buttons into these calls and keeps the focus on an exhibit
 * that moves. An exhibit may contain other exhibits: tree walks stop at the nested ones, and such
 * a group is measured by the exhibits inside it.
 */
#include "worksite/showroom/showroom.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/hold_button.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_library.h"
#include "platform/store/settings_store.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_data.h"
#include "platform/ui/text.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/mouse_look2.h"
#include "worksite/ground_patch.h"
#include "worksite/rig/hydraulic_cylinder.h"
#include "worksite/rig/track_scroller.h"

namespace gw {

namespace {

/// Visits `t` and its descendants, not entering those for which `skip` holds (t itself excepted).
template <typename Skip, typename Visit>
void Walk(Transform* t, const Skip& skip, const Visit& visit, bool top = true) {
    // The top is exempt because callers start at an exhibit and skip exhibits; without that the
    // walk would visit nothing. Parents are visited before their children, which fixes the order
    // of the joint list and which cab spot is found first.
    if (!top && skip(t)) return;
    visit(t);
    for (Transform* child : t->children()) Walk(child, skip, visit, false);
}

// Grows `out` by a local box placed in the world. All eight corners are transformed, since under a
// rotation any of them can become the outermost. The bits of `corner` choose the sides: 5 is
// binary 101 and takes hi.x, lo.y, hi.z. While `any` is false `out` holds nothing yet, so the
// first point replaces it rather than stretching a default box.
void AddWorldBox(const Transform& t, const Bounds& local, bool& any, Bounds& out) {
    const Vector3 lo = local.min(), hi = local.max();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const Vector3 w = t.TransformPoint(p);
        if (!any) out = Bounds(w, Vector3{});
        out.Encapsulate(w);
        any = true;
    }
}

/// Grows `out` by what `t` shows: its renderers' meshes and its colliders, when active.
void AddShown(Transform* t, bool& any, Bounds& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (MeshRenderer* renderer : go->GetComponents<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        for (const RenderPiece& piece : renderer->Pieces()) {
            if (piece.mesh) AddWorldBox(*t, piece.mesh->bounds, any, out);
        }
    }
    // Collider bounds are merged as they come, without the transform that the mesh boxes above
    // need.
    for (Collider* collider : go->GetComponents<Collider>()) {
        if (!collider->enabled()) continue;
        const Bounds b = collider->bounds();
        if (!any) out = b;
        out.Encapsulate(b.min());
        out.Encapsulate(b.max());
        any = true;
    }
}

// True when the model description marks the renderer's part as a joint. Empty names, a model that
// is not found and a part the model does not have all count as no joint.
bool IsModelJoint(const MeshRenderer& renderer) {
    if (renderer.model.empty() || renderer.part.empty()) return false;
    const Model* model = ModelLibrary::Get().Find(renderer.model);
    if (!model) return false;
    const int index = model->description().FindPart(renderer.part);
    return index >= 0 && model->description().parts[static_cast<std::size_t>(index)].joint;
}

}  // namespace

// Splits an object name into words for display: a space goes before a capital after a lowercase
// letter or digit, before the last capital of a run when a lowercase letter follows, and before a
// digit after a letter. Underscores become spaces, and no second space is added after one.
// "ABCTruck12_Left" becomes "ABC Truck 12 Left".
std::string Showroom::DisplayName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char can hold,
        // hence the casts to unsigned char.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && out.back() != ' ') {
            const unsigned char before = static_cast<unsigned char>(name[i - 1]);
            const bool upperAfterLower = std::isupper(c) && (std::islower(before) || std::isdigit(before));
            const bool upperBeforeLower = std::isupper(c) && std::isupper(before) && i + 1 < name.size() &&
                                          std::islower(static_cast<unsigned char>(name[i + 1]));
            const bool digitAfterLetter = std::isdigit(c) && std::isalpha(before);
            if (upperAfterLower || upperBeforeLower || digitAfterLetter) out += ' ';
        }
        out += name[i] == '_' ? ' ' : name[i];
    }
    return out;
}

// Null when the index is out of range or the entry is empty, so callers test the result before
// using it.
Transform* Showroom::Selection() const {
    if (selected < 0 || selected >= static_cast<int>(exhibits.size())) return nullptr;
    return exhibits[static_cast<std::size_t>(selected)].Get();
}

bool Showroom::IsExhibit(const Transform* t) const {
    return std::any_of(exhibits.begin(), exhibits.end(),
                       [t](const Ref<Transform>& e) { return e.Get() == t; });
}

// True for a group, that is, an exhibit with another entry of the list beneath it in the
// hierarchy. The exhibit itself is left out of the search, so it cannot count as its own content.
bool Showroom::HoldsExhibits(int index) const {
    if (index < 0 || index >= static_cast<int>(exhibits.size())) return false;
    const Transform* exhibit = exhibits[static_cast<std::size_t>(index)].Get();
    return exhibit && std::any_of(exhibits.begin(), exhibits.end(), [exhibit](const Ref<Transform>& e) {
               return e.Get() && e.Get() != exhibit && e.Get()->IsChildOf(exhibit);
           });
}

// The box round what an exhibit shows. A group is the union of the exhibits inside it, found by
// recursion that ends because each step goes further down the hierarchy; other objects of the
// group do not count. A bad index or an empty entry gives a default box.
Bounds Showroom::ExhibitBounds(int index) const {
    Bounds out;
    if (index < 0 || index >= static_cast<int>(exhibits.size())) return out;
    Transform* exhibit = exhibits[static_cast<std::size_t>(index)].Get();
    if (!exhibit) return out;
    bool any = false;
    if (HoldsExhibits(index)) {
        for (std::size_t i = 0; i < exhibits.size(); ++i) {
            Transform* inner = exhibits[i].Get();
            if (!inner || inner == exhibit || !inner->IsChildOf(exhibit)) continue;
            const Bounds b = ExhibitBounds(static_cast<int>(i));
            if (!any) out = b;
            out.Encapsulate(b.min());
            out.Encapsulate(b.max());
            any = true;
        }
        return out;
    }
    auto skip = [this](const Transform* t) { return IsExhibit(t); };
    Walk(exhibit, skip, [&](Transform* t) { AddShown(t, any, out); });
    // An exhibit with nothing active to show still gets a small box at its position, so the camera
    // has something to frame.
    if (!any) out = Bounds(exhibit->position(), Vector3(2.0f, 2.0f, 2.0f));
    return out;
}

void Showroom::Awake() {
    // The showroom is entered straight from the command line: the stored quality applies here too.
    if (Prefs::HasKey("QualityLevel")) QualitySettings::SetQualityLevel(Prefs::GetInt("QualityLevel"));
}

void Showroom::Start() {
    // The initial index goes through Select as well, so it is clamped and the controls, joints,
    // camera and texts are set up the same way as for later choices.
    PaintYard();
    Select(selected);
}

// Paints from the general to the particular: one large area of earth, then scattered patches, then
// the ground round the heaps, so the heaps' material is laid last. Does nothing without terrain
// data or exhibits.
void Showroom::PaintYard() {
    Terrain* terrain = ground.Get();
    TerrainData* data = terrain ? terrain->EnsureData() : nullptr;
    if (!data || exhibits.empty()) return;
    auto paint = [&](Vector3 lo, Vector3 hi, TerrainLayer layer, float weight) {
        PaintTerrainRect(*terrain, lo, hi, layer, weight);
    };
    // The yard: worked earth round everything shown, broken by patches of gravel and bare ground.
    int whole = 0;
    // The last group in the list sets the extent of the yard. With no group, the yard is laid
    // round the first exhibit alone.
    for (int i = 0; i < static_cast<int>(exhibits.size()); ++i) {
        if (HoldsExhibits(i)) whole = i;
    }
    const Bounds site = ExhibitBounds(whole);
    const Vector3 margin(10.0f, 0.0f, 10.0f);
    paint(site.min() - margin, site.max() + margin, TerrainLayer::Dirt, 0.8f);
    // A fixed sequence of its own (the game's shared random numbers stay untouched): the same yard
    // every time.
    std::uint32_t state = 17u;
    // A linear congruential step; the unsigned overflow wraps by definition. The low 8 bits, the
    // least random ones of such a generator, are dropped. The 24 bits left fit a float exactly,
    // and dividing by 2^24 gives a fraction from 0 to just below 1, which is scaled to the range
    // asked for.
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    // Every third patch is gravel, 14 of the 40. Centres lie up to 8 m outside the site and half
    // sizes go up to 7 m, so a patch can reach 15 m out, past the 10 m margin painted above, and
    // break up its straight edge.
    for (int k = 0; k < 40; ++k) {
        const Vector3 at(next(site.min().x - 8.0f, site.max().x + 8.0f), 0.0f,
                         next(site.min().z - 8.0f, site.max().z + 8.0f));
        const Vector3 half(next(2.0f, 7.0f), 0.0f, next(2.0f, 7.0f));
        const bool gravel = k % 3 == 0;
        paint(at - half, at + half, gravel ? TerrainLayer::Gravel : TerrainLayer::Dirt,
              gravel ? 0.45f : 0.5f);
    }
    // What heaps spill.
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        Transform* t = exhibits[i].Get();
        if (!t) continue;
        const std::string& tag = t->gameObject()->tag;
        // Only exhibits with one of these two tags leave material round them, 1.5 m beyond their
        // box on each side.
        if (tag != "GravelStones" && tag != "Sand") continue;
        const Bounds b = ExhibitBounds(static_cast<int>(i));
        const Vector3 spill(1.5f, 0.0f, 1.5f);
        paint(b.min() - spill, b.max() + spill, tag == "Sand" ? TerrainLayer::Sand : TerrainLayer::Gravel,
              0.85f);
    }
}

void Showroom::Next() {
    if (!exhibits.empty()) Select((selected + 1) % static_cast<int>(exhibits.size()));
}

void Showroom::Previous() {
    const int n = static_cast<int>(exhibits.size());
    // Adding n before the modulo keeps the value from going negative: with 5 exhibits, going back
    // from 0 gives (0 + 5 - 1) % 5 = 4.
    if (n > 0) Select((selected + n - 1) % n);
}

// An empty list returns first, since the clamp's upper limit would then be -1, below its lower
// one. The cab is left before Apply runs, so the camera is detached from the old machine and the
// orbit is on again when Apply frames the new exhibit.
void Showroom::Select(int index) {
    if (exhibits.empty()) return;
    selected = std::clamp(index, 0, static_cast<int>(exhibits.size()) - 1);
    LeaveCab();
    Apply();
}

void Showroom::ToggleEngine() {
    if (Transform* t = Selection()) {
        if (auto* car = t->gameObject()->GetComponent<CarController>()) car->ToggleEngine();
    }
}

// m_joint is -1 only while the list is empty, which returns here, so the step always starts from a
// valid joint and wraps from the last to the first.
void Showroom::NextJoint() {
    if (m_joints.empty()) return;
    m_joint = (m_joint + 1) % static_cast<int>(m_joints.size());
    WriteTexts();
}

// Hidden exhibits add nothing to their bounds, so a box measured while they are off is the small
// fallback one.
void Showroom::ShowExhibits(bool shown) {
    for (const Ref<Transform>& exhibit : exhibits) {
        if (Transform* t = exhibit.Get()) t->gameObject()->SetActive(shown);
    }
}

// Logs the screen rectangle of each exhibit that is not a group, as left, top, width and height in
// pixels, by projecting the eight corners of its box. An exhibit only partly in view is reported
// as not on screen.
void Showroom::LogScreenBounds() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 screen = Input::screenSize();
    for (int i = 0; i < static_cast<int>(exhibits.size()); ++i) {
        Transform* t = exhibits[static_cast<std::size_t>(i)].Get();
        if (!t || HoldsExhibits(i)) continue;
        const Bounds b = ExhibitBounds(i);
        Vector2 lo(screen.x, screen.y), hi(0.0f, 0.0f);
        bool behind = false;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                            corner & 4 ? b.max().z : b.min().z);
            const Vector3 s = camera->WorldToScreenPoint(p);
            // A corner at or behind the camera has no usable projection, so a single one rules the
            // exhibit out.
            behind = behind || s.z <= 0.0f;
            // Screen points count up from the bottom and the log counts down from the top: on a
            // screen 1080 high, a y of 1000 becomes 80.
            const Vector2 top(s.x, screen.y - s.y);
            lo = Vector2(std::min(lo.x, top.x), std::min(lo.y, top.y));
            hi = Vector2(std::max(hi.x, top.x), std::max(hi.y, top.y));
        }
        const bool machine = t->gameObject()->GetComponent<CarController>() != nullptr;
        const bool inside = !behind && lo.x >= 0.0f && lo.y >= 0.0f && hi.x <= screen.x && hi.y <= screen.y;
        if (!inside) {
            Log::Info("showroom: not on screen " + t->gameObject()->name + (machine ? " machine" : ""));
            continue;
        }
        auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        Log::Info("showroom: on screen " + t->gameObject()->name + " " + px(lo.x) + " " + px(lo.y) + " " +
                  px(hi.x - lo.x) + " " + px(hi.y - lo.y) + (machine ? " machine" : ""));
    }
}

// Finds or creates the record of a joint's rest rotation and test angle. The rest is read on the
// first call, so that call must come before the joint is moved; Apply makes it while collecting
// joints. Records stay when the selection changes, so a joint keeps its angle and its true rest.
// Use the reference before the next call, which may append to the list.
Showroom::JointState& Showroom::StateOf(Transform* joint) {
    for (JointState& state : m_known) {
        if (state.joint.Get() == joint) return state;
    }
    m_known.push_back({joint, joint->localRotation(), 0.0f});
    return m_known.back();
}

// Decides whether the viewer may move a part by hand. It must be a joint in its model and not be
// ignored by name. Parts that something else drives are refused: wheels and whatever hangs on
// them, track belts, and anything on a hydraulic cylinder.
bool Showroom::IsTestableJoint(Transform* selection, Transform* t) const {
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    if (!renderer || !IsModelJoint(*renderer)) return false;
    if (std::find(ignoredJoints.begin(), ignoredJoints.end(), t->gameObject()->name) != ignoredJoints.end())
        return false;
    auto listed = [t](const std::vector<Ref<Transform>>& list) {
        return std::any_of(list.begin(), list.end(), [t](const Ref<Transform>& w) {
            return w.Get() && (w.Get() == t || t->IsChildOf(w.Get()));
        });
    };
    GameObject* machine = selection->gameObject();
    if (auto* car = machine->GetComponent<CarController>(); car && listed(car->wheels)) return false;
    if (auto* tracks = machine->GetComponent<TrackScroller>()) {
        if (listed(tracks->leftWheels) || listed(tracks->rightWheels)) return false;
        for (const Ref<MeshRenderer>& belt : {tracks->left, tracks->right}) {
            if (belt && belt->transform() == t) return false;
        }
    }
    // Starts at the part itself and stops below the selection. A cylinder turns towards its target
    // late in every frame, so an angle set by hand on it would not last.
    for (Transform* up = t; up && up != selection; up = up->parent()) {
        if (up->gameObject()->GetComponent<HydraulicCylinder>()) return false;
    }
    return true;
}

// Brings everything that depends on the selection into line with it. It can be run again for the
// same exhibit, as happens on leaving the cab: the chosen machine's engine is not touched, and
// joint angles survive in their records, though the first joint becomes the current one again.
void Showroom::Apply() {
    Transform* selection = Selection();
    // Only the selection takes the player's controls.
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        Transform* t = exhibits[i].Get();
        if (!t) continue;
        const bool chosen = t == selection;
        if (auto* car = t->gameObject()->GetComponent<CarController>()) {
            car->canControl = chosen;
            if (!chosen) car->StopEngine();
        }
        if (auto* walker = t->gameObject()->GetComponent<WalkingCharacter>()) walker->SetEnabled(chosen);
    }

    m_joints.clear();
    m_joint = -1;
    CarController* car = selection ? selection->gameObject()->GetComponent<CarController>() : nullptr;
    if (selection) {
        auto skip = [this](const Transform* t) { return IsExhibit(t); };
        // Joints inside nested exhibits belong to those exhibits, so a group offers only joints of
        // its own.
        Walk(selection, skip, [&](Transform* t) {
            if (t == selection || !IsTestableJoint(selection, t)) return;
            StateOf(t);
            m_joints.push_back(t);
        });
        if (!m_joints.empty()) m_joint = 0;
    }
    if (GameObject* button = engineButton.Get()) {
        button->SetActive(car != nullptr);
        // The button tells whether the selected machine's engine runs.
        if (auto* state = button->GetComponent<EngineButton>()) state->car = car;
    }
    if (GameObject* panel = jointControls.Get()) panel->SetActive(!m_joints.empty());

    if (selection) {
        const Bounds bounds = ExhibitBounds(selected);
        // Kept in the exhibit's own space, so Update can carry the focus along as the exhibit
        // moves and turns.
        m_focusOffset = selection->InverseTransformPoint(bounds.center);
        if (Transform* f = focus.Get()) f->SetPosition(bounds.center);
        if (DragMouseOrbit* camera = orbit.Get()) {
            float fov = 60.0f;
            if (auto* cam = camera->gameObject()->GetComponent<Camera>()) fov = cam->fieldOfView;
            // A sphere of radius r just touches the edges of the view at r / sin(fov / 2). With a
            // radius of 3 m and 60 degrees that is 6 m, and 6.3 m with the 1.05 margin. A group
            // uses 0.66 and is seen from closer, at 3.96 m. The lower limit of 0.6 m keeps tiny
            // exhibits from pulling the camera in.
            const float radius = std::max(bounds.extents.Magnitude(), 0.6f);
            const bool holdsOthers = HoldsExhibits(selected);
            // The bounding sphere fits the view's height (the width is wider).
            const float fit = radius / std::sin(fov * 0.5f * Mathf::Deg2Rad) * (holdsOthers ? 0.66f : 1.05f);
            camera->target = focus.Get() ? focus.Get() : selection;
            camera->distance = std::max(fit, 2.5f);
            // The zoom limits follow the framing distance: 6.3 m allows 2.52 m to 15.75 m. The far
            // limit is at least 15 m, so small exhibits can also be seen from further away.
            camera->distanceMin = camera->distance * 0.4f;
            camera->distanceMax = std::max(camera->distance * 2.5f, 15.0f);
            camera->rotationXAxis = viewPitch + (holdsOthers ? 6.0f : 0.0f);
            camera->rotationYAxis = selection->eulerAngles().y + 180.0f + (holdsOthers ? 0.0f : viewYaw);
            camera->velocityX = 0.0f;
            camera->velocityY = 0.0f;
        }
    }
    WriteTexts();
}

// Turns the current joint by `degrees`, keeping its total within `jointRange` either way: at 28
// with a range of 30, a step of 5 stops at 30. The rotation is rebuilt from the rest pose and the
// total each time, so rounding errors do not pile up over many small steps. Joints named as
// turntables turn about their up axis, the others about their right axis.
void Showroom::MoveJoint(float degrees) {
    if (m_joint < 0 || m_joint >= static_cast<int>(m_joints.size())) return;
    Transform* joint = m_joints[static_cast<std::size_t>(m_joint)].Get();
    if (!joint) return;
    JointState& state = StateOf(joint);
    state.angle = Mathf::Clamp(state.angle + degrees, -jointRange, jointRange);
    const std::string& name = joint->gameObject()->name;
    const bool turntable =
        std::find(turntableJoints.begin(), turntableJoints.end(), name) != turntableJoints.end();
    const Vector3 axis = turntable ? Vector3::up() : Vector3::right();
    joint->SetLocalRotation(state.rest * Quaternion::AngleAxis(state.angle, axis));
}

// Rebuilds the texts from the current state. The hint depends on m_cab and m_joint, so whatever
// changes either of them has to call this afterwards.
void Showroom::WriteTexts() {
    Transform* selection = Selection();
    const std::string name = selection ? DisplayName(selection->gameObject()->name) : std::string();
    if (Text* text = nameText.Get()) text->text = name;
    if (Text* text = countText.Get()) {
        text->text = std::to_string(selected + 1) + " / " + std::to_string(exhibits.size());
    }
    if (Text* text = hintText.Get()) {
        const std::string keys = "{key:DriveForward} {key:DriveLeft} {key:DriveBack} {key:DriveRight}";
        std::string hint = "{key:ShowPrevious} / {key:ShowNext}: previous / next   |   drag: look around";
        if (selection && selection->gameObject()->GetComponent<CarController>())
            hint += "   |   Engine, then " + keys + ": drive";
        if (selection && selection->gameObject()->GetComponent<WalkingCharacter>())
            hint += "   |   " + keys + ": walk";
        if (m_cab)
            hint += "   |   {key:Camera}: back to the orbit";
        else if (CabOf(selection))
            hint += "   |   {key:Camera}: the cab's seat";
        // Apply clears the joint list and resets m_joint together, so an index of 0 or more points
        // at an entry of the list.
        if (m_joint >= 0) {
            hint += "\n{key:NextJoint}: next joint (" +
                    DisplayName(m_joints[static_cast<std::size_t>(m_joint)]->gameObject()->name) + ", " +
                    std::to_string(m_joint + 1) + " of " + std::to_string(m_joints.size()) +
                    ")   |   {key:JointUp} / {key:JointDown}: move it";
        }
        text->text = hint;
    }
}

Transform* Showroom::CabOf(Transform* exhibit) const {
    if (!exhibit) return nullptr;
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        // The whole site holds machines with cabs, but none of them is its own.
        if (exhibits[i].Get() == exhibit && HoldsExhibits(static_cast<int>(i))) return nullptr;
    }
    Transform* found = nullptr;
    auto skip = [this](const Transform* t) { return IsExhibit(t); };
    // The walk cannot be stopped early, so the test on `found` is what keeps the first match.
    Walk(exhibit, skip, [&](Transform* t) {
        if (!found && t->gameObject()->name == "CabCamera") found = t;
    });
    return found;
}

// Switches between the orbit and the seat. On the way out Apply is needed after LeaveCab, because
// the orbit has to be framed on the exhibit again. Going in needs a cab spot, the orbit camera and
// the free look; if one is missing, nothing changes.
void Showroom::ToggleCabView() {
    if (m_cab) {
        LeaveCab();
        Apply();
        return;
    }
    Transform* cab = CabOf(Selection());
    DragMouseOrbit* camera = orbit.Get();
    MouseLook2* look = cabLook.Get();
    if (!cab || !camera || !look) return;
    m_cab = cab;
    camera->SetEnabled(false);
    // Seated: the camera rides with the cab's part of the machine, and the free look turns it about
    // the seat, level with that part (its yaw and pitch start as the cab spot's).
    Transform* view = camera->transform();
    // The camera becomes a sibling of the cab spot and copies its local position, which puts it in
    // the same place. Roll is dropped, leaving only pitch and yaw.
    view->SetParent(cab->parent(), false);
    view->SetLocalPosition(cab->localPosition());
    const Vector3 euler = cab->localEulerAngles();
    view->SetLocalEulerAngles(Vector3(euler.x, euler.y, 0.0f));
    // Euler angles may come as 0 to 360, so the pitch is first brought to the range round zero,
    // then its sign is flipped for the look script: 350 becomes -10 and is stored as 10.
    look->rotationY = -Mathf::DeltaAngle(0.0f, euler.x);
    look->SetEnabled(true);
    WriteTexts();
}

// Does nothing outside the cab, so Select can call it every time. The camera is detached with its
// world pose kept, which stops the machine from carrying it along. It does not aim the orbit; both
// callers run Apply next.
void Showroom::LeaveCab() {
    if (!m_cab) return;
    m_cab = nullptr;
    if (MouseLook2* look = cabLook.Get()) look->SetEnabled(false);
    if (DragMouseOrbit* camera = orbit.Get()) {
        camera->transform()->SetParent(nullptr, true);
        camera->SetEnabled(true);
    }
}

void Showroom::Update() {
    if (InputBindings::Pressed(InputAction::Camera)) ToggleCabView();
    if (InputBindings::Pressed(InputAction::ShowPrevious)) Previous();
    if (InputBindings::Pressed(InputAction::ShowNext)) Next();
    if (InputBindings::Pressed(InputAction::NextJoint)) NextJoint();
    const HoldButton* up = jointUpButton.Get();
    const HoldButton* down = jointDownButton.Get();
    const bool raise = InputBindings::Held(InputAction::JointUp) || (up && up->IsHeld());
    const bool lower = InputBindings::Held(InputAction::JointDown) || (down && down->IsHeld());
    // Raising and lowering together cancel out. Scaling by the frame time makes the speed
    // independent of the frame rate: 30 degrees per second over 0.02 s is a step of 0.6 degrees.
    if (raise != lower) MoveJoint((raise ? 1.0f : -1.0f) * jointSpeed * Time::deltaTime);
    // Done after the keys are handled, so a selection made in this frame is already the one
    // followed.
    if (Transform* selection = Selection()) {
        if (Transform* f = focus.Get()) f->SetPosition(selection->TransformPoint(m_focusOffset));
    }
}

}  // namespace gw
