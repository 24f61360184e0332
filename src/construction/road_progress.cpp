/*
 * Turns the stored stage flags into one line of progress text and a place for the guidance arrow,
 * afresh each frame. Update builds the line first, then moves or hides the arrow, then shows the
 * panel only while the line has content. The stage flags are tested in job order and the first one
 * set decides the line. Counts and metres come from the road stage functions, while planted and
 * carried posts are read from the scene hierarchy; no stage is advanced here.
 */
#include "construction/road_progress.h"

#include <cstdio>

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/text.h"
#include "worksite/down_ray.h"
#include "worksite/reset_terrain_height.h"

namespace gw {

namespace {

// The casts cut off the fraction, so 9.7 m worked reads "9 / 10 m" and the full figure appears
// only once the pass has its work. Work beyond the need still shows, as in "12 / 10 m".
std::string Metres(const char* what, road::Pass pass) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %d / %d m", what, static_cast<int>(road::PassWork(pass)),
                  static_cast<int>(road::kPassWorkMetres));
    return buffer;
}

// Searching backwards from position 0 can match only at index 0, so this tests the prefix alone.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

float RoadProgress::GapOf(const GameObject* tool) const {
    const Terrain* ground = terrain.Get();
    // A missing tool or terrain gives a gap far above the default limits, so the tool reads as up.
    if (!tool || !ground) return 1e6f;
    const Vector3 at = tool->transform()->position();
    const GroundBelow below{const_cast<Terrain*>(ground), ground->gameObject()->GetComponent<ResetTerrainHeight>()};
    // Negative once the tool is below that ground, which still counts as down because callers test
    // with <=.
    return at.y - UnworkedGroundAt(below, at);
}

bool RoadProgress::Carrying() const {
    if (!carrier) return false;
    const Transform* hand = carrier->transform();
    for (int i = 0; i < hand->childCount(); ++i)
        if (StartsWith(hand->GetChild(i)->gameObject()->name, "Marker")) return true;
    return false;
}

std::string RoadProgress::Line() {
    if (Prefs::GetInt("MarkerSet") == 1) {
        int points = 0, planted = 0;
        if (markerPoints) {
            const Transform* all = markerPoints->transform();
            points = all->childCount();
            // A free point has two children, its base and its arrow; a third means a post was
            // planted there.
            for (int i = 0; i < points; ++i)
                if (all->GetChild(i)->childCount() > road::kEmptyPointChildren) ++planted;
        }
        std::string line = "Markers " + std::to_string(planted) + " / " + std::to_string(points);
        line += Carrying() ? " · carry it to a ringed point" : " · pick up a post at the arrow";
        return line;
    }
    if (Prefs::GetInt("ExcavationTask") == 1) {
        return "Strokes " + std::to_string(road::DigCount()) + " / " + std::to_string(road::kDigsToExcavate) +
               " · bucket open, boom down into the marked ground and up";
    }
    if (Prefs::GetInt("LevelingTask") == 1) {
        const bool down = GapOf(blade.Get()) <= bladeGap;
        return Metres("Leveled", road::Pass::Leveling) + (down ? " · Blade down" : " · Blade up: lower it");
    }
    if (Prefs::GetInt("RippingTask") == 1) {
        const bool in = GapOf(ripper.Get()) <= ripperGap;
        return Metres("Ripped", road::Pass::Ripping) + (in ? " · Ripper in the ground" : " · Ripper up: lower it");
    }
    if (Prefs::GetInt("RollerTask") == 1) return Metres("Rolled", road::Pass::Rolling);
    return "";
}

void RoadProgress::PlaceArrow(bool markerStage) {
    GameObject* shown = arrow.Get();
    if (!shown) return;
    Transform* target = nullptr;
    if (markerStage) {
        if (Carrying()) {
            if (markerPoints) {
                Transform* all = markerPoints->transform();
                for (int i = 0; i < all->childCount() && !target; ++i)
                    if (all->GetChild(i)->childCount() <= road::kEmptyPointChildren) target = all->GetChild(i);
            }
        } else if (markers && markers->transform()->childCount() > 0) {
            target = markers->transform()->GetChild(0);
        }
    }
    // No target outside the marker stage, when a carried post has no free point left, or when no
    // post remains to pick up.
    if (!target) {
        if (shown->activeSelf()) shown->SetActive(false);
        return;
    }
    shown->transform()->SetPosition(target->position() + Vector3(0.0f, arrowHeight, 0.0f));
    if (!shown->activeSelf()) shown->SetActive(true);
}

void RoadProgress::Update() {
    const std::string line = Line();
    PlaceArrow(Prefs::GetInt("MarkerSet") == 1);
    if (GameObject* shown = panel.Get()) {
        if (shown->activeSelf() != !line.empty()) shown->SetActive(!line.empty());
    }
    // The text is written only when the line changes, so an unchanged stage costs no text update.
    if (line == m_line) return;
    m_line = line;
    if (text) text->SetText(line);
}

}  // namespace gw
