#include "training/step_line.h"

#include <span>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/text.h"

namespace gw::step_line {

namespace {
constexpr float kLookDown = 30.0f;    ///< metres a tool looks down for its goal
constexpr float kInside = 0.7f;       ///< how far out from its middle to its sides it looks (a graze may not catch)
constexpr float kNoBoxHalf = 0.3f;    ///< metres, half the width of a volume that is no box
}  // namespace

void Say(Text* line, const std::string& step) {
    if (!line) return;
    if (line->text != step) line->text = step;
    if (Transform* panel = line->transform()->parent()) {
        if (panel->gameObject()->activeSelf() == step.empty()) panel->gameObject()->SetActive(!step.empty());
    }
}

bool Over(const Transform& volume, const Transform& goal, bool squarely) {
    Vector3 half{kNoBoxHalf, 0, kNoBoxHalf};
    Vector3 centre{};
    if (const auto* box = volume.gameObject()->GetComponent<BoxCollider>()) {
        half = box->size * (0.5f * kInside);
        centre = box->center;
    }
    const Vector3 middle = volume.TransformPoint(centre);
    const Vector3 across = volume.right() * half.x;
    const Vector3 along = volume.forward() * half.z;
    const Vector3 froms[] = {middle, middle + across, middle - across, middle + along, middle - along};
    for (const Vector3& from : squarely ? std::span(froms, 1) : std::span(froms)) {
        for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3{0, -1, 0}, kLookDown)) {
            const Transform* struck = hit.transform();
            if (struck && (struck == &goal || (!squarely && struck->IsChildOf(&goal)))) return true;
        }
    }
    return false;
}

}  // namespace gw::step_line
