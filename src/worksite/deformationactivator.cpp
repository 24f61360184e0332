#include "worksite/deformationactivator.h"

#include <cmath>

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/store/settings_store.h"
#include "platform/terrain/terrain.h"
#include "worksite/digg_terrain_de_active.h"
#include "worksite/down_ray.h"
#include "worksite/increaseterrain.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

namespace {

/// Arms the stamp of a tool that came into the work area.
void Arm(GameObject& tool, const Ref<Terrain>& terrain) {
    if (auto* stamp = tool.GetComponent<increaseterrain>()) {
        stamp->myterrain = terrain;
        stamp->SetEnabled(true);
    }
}

/// Degrees in −180 to 180.
float Signed(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void deformationactivator::Start() {
    for (GameObject* tool : GameObject::FindGameObjectsWithTag("Digging")) Watch(*tool);
    if (Prefs::GetInt("SelectedLevel") <= 5) return;
    // ResetCallTerrain saves the initial heights first when their own start has not come yet.
    if (auto* reset = GetComponent<ResetTerrainHeight>()) reset->ResetCallTerrain();
}

void deformationactivator::Watch(GameObject& tool) {
    for (const Stroke& stroke : m_strokes)
        if (stroke.tool.Get() == &tool) return;
    m_strokes.push_back({Ref<GameObject>(&tool)});
}

bool deformationactivator::InWorkArea(const Vector3& position) const {
    const auto* box = GetComponent<BoxCollider>();
    if (!box) return true;
    const Vector3 local = transform()->InverseTransformPoint(position) - box->center;
    return std::fabs(local.x) <= box->size.x * 0.5f && std::fabs(local.z) <= box->size.z * 0.5f;
}

bool deformationactivator::Open(const GameObject& tool) const {
    // The digging object sits in the bucket, under the bucket's joint (the hand) two levels up.
    const Transform* bucket = tool.transform()->parent();
    const Transform* hand = bucket ? bucket->parent() : nullptr;
    return !hand || Signed(hand->localEulerAngles().x) <= openCurl;
}

void deformationactivator::FixedUpdate() {
    Terrain* terrain = TerrainData.Get();
    if (!terrain) return;
    const GroundBelow ground{terrain, terrain->gameObject()->GetComponent<ResetTerrainHeight>()};
    // A level without a marked area of its own digs anywhere in the work area.
    GameObject* area = road::MarkedArea(ExcavationArea);
    for (Stroke& stroke : m_strokes) {
        GameObject* tool = stroke.tool.Get();
        if (!tool || !tool->activeInHierarchy()) {
            stroke.inGround = false;
            continue;
        }
        const Vector3 at = tool->transform()->position();
        if (!stroke.inGround) {
            // In: cutting into the ground as it is now (not hanging in a pit already dug).
            if (GroundHeightAt(*terrain, at) - at.y < cutDepth) continue;
            stroke.inGround = true;
            stroke.open = Open(*tool);
            stroke.cutArea = false;
            // The bucket digs where it goes into the ground (once cooled from its last dig), not
            // wherever it is carried through the work area.
            if (InWorkArea(at)) {
                const auto* ready = tool->GetComponent<BoxCollider>();
                if (!ready || ready->enabled()) {
                    Arm(*tool, TerrainData);
                    if (auto* timing = tool->GetComponent<DiggTerrainDeActive>()) timing->DisableScript();
                }
            }
        } else if (UnworkedGroundAt(ground, at) - at.y <= clearDepth) {
            // Out: back above the ground as it was, not merely above the floor of its own pit.
            stroke.inGround = false;
            if (stroke.open && stroke.cutArea && m_counted < kCountedDigs) {
                if (road::ReportDig(kCountedDigs, ExcavationArea)) ++m_counted;
            }
            continue;
        }
        if (stroke.open && InWorkArea(at) && (!area || road::OverMarkedArea(area, at))) stroke.cutArea = true;
    }
}

void deformationactivator::OnTriggerEnter(Collider& other) {
    GameObject& tool = *other.gameObject();
    if (tool.CompareTag("Digging")) {
        Watch(tool);  // its stamp is armed when it goes into the ground
    } else if (tool.CompareTag("Leveler")) {
        Arm(tool, TerrainData);
    }
}

void deformationactivator::OnTriggerExit(Collider& other) {
    GameObject& tool = *other.gameObject();
    if (!tool.CompareTag("Digging")) return;
    if (auto* stamp = tool.GetComponent<increaseterrain>()) stamp->SetEnabled(false);
    if (BoxCollider* bucket = ParentBoxCollider(other)) bucket->SetEnabled(true);
    if (auto* timing = tool.GetComponent<DiggTerrainDeActive>()) timing->DisableScript();
}

}  // namespace gw
