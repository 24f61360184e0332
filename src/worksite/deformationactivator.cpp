#include "worksite/deformationactivator.h"

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/store/settings_store.h"
#include "platform/terrain/terrain.h"
#include "worksite/digg_terrain_de_active.h"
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

}  // namespace

void deformationactivator::Start() {
    if (Prefs::GetInt("SelectedLevel") <= 5) return;
    // ResetCallTerrain saves the initial heights first when their own start has not come yet.
    if (auto* reset = GetComponent<ResetTerrainHeight>()) reset->ResetCallTerrain();
}

void deformationactivator::OnTriggerEnter(Collider& other) {
    GameObject& tool = *other.gameObject();
    if (tool.CompareTag("Digging")) {
        Arm(tool, TerrainData);
        if (auto* timing = tool.GetComponent<DiggTerrainDeActive>()) timing->DisableScript();
        // Counted while fewer than four were; each counted dig hides the road level's marker and
        // is reported to the scene's controller.
        road::ReportDig(kCountedDigs, ExcavationArea);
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
