#include "training/clear_of_hud.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace gw {

namespace {

// The guidance arrow's shape: its tip bobs 0.7 to 0.95 m over its origin and it is 1.6 m tall and
// 1.3 m wide above the tip.
constexpr float kTipLow = 0.7f;
constexpr float kTall = 0.25f + 1.6f;
constexpr float kHalfWidth = 0.65f;
/// A graphic covering more than this share of the screen is a backdrop, not a control.
constexpr float kBackdropShare = 0.25f;

}  // namespace

bool ClearOfHud::Clear(const Vector3& tip) const {
    const Camera* camera = Camera::main();
    if (!camera) return true;
    const Vector3 side = camera->transform()->right() * kHalfWidth;
    const Vector3 corners[] = {tip, tip + Vector3{0, kTall, 0} + side, tip + Vector3{0, kTall, 0} - side,
                               tip + side * 0.5f, tip - side * 0.5f};
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    for (const Vector3& corner : corners) {
        const Vector3 screen = camera->WorldToScreenPoint(corner);
        if (screen.z <= 0.0f) return true;  // behind the camera: nothing to keep clear
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
    }
    const Rect arrow = Rect::FromCorners(low, high);
    const Vector2 screenSize = Input::screenSize();
    const float backdrop = screenSize.x * screenSize.y * kBackdropShare;
    auto covers = [&](const Transform* root) {
        if (!root || !root->gameObject()->activeInHierarchy()) return false;
        for (const Graphic* graphic : root->gameObject()->GetComponentsInChildren<Graphic>()) {
            if (!graphic->enabled()) continue;
            Rect r = graphic->GetScreenRect();
            if (r.width * r.height > backdrop) continue;
            r = Rect(r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin);
            Rect overlap;
            if (Rect::Intersect(r, arrow, overlap)) return true;
        }
        return false;
    };
    if (covers(hud.Get())) return false;
    for (const Ref<Transform>& panel : panels) {
        if (covers(panel.Get())) return false;
    }
    return true;
}

void ClearOfHud::LateUpdate() {
    const Vector3 now = transform()->position();
    // Moved by someone else since this last placed it: that is the new home.
    if (!m_placedOnce || now != m_placed) {
        m_home = now;
        m_placedOnce = true;
    }
    const Vector3 tipAtHome = m_home + Vector3{0, kTipLow, 0};
    float chosen = 0.0f;
    // The present shift is kept while it is clear and home is not, so that the arrow does not
    // flicker between two heights.
    if (Clear(tipAtHome)) {
        chosen = 0.0f;
    } else if (shift != 0.0f && Clear(tipAtHome + Vector3{0, shift, 0})) {
        chosen = shift;
    } else {
        // Down first (the arrow stays near its target), up only when no lower place is clear.
        bool found = false;
        const float stride = std::max(step, 0.01f);
        for (float d = stride; d <= maxDrop + 1e-4f && !found; d += stride) {
            if (Clear(tipAtHome - Vector3{0, d, 0})) {
                chosen = -d;
                found = true;
            }
        }
        for (float d = stride; d <= maxRise + 1e-4f && !found; d += stride) {
            if (Clear(tipAtHome + Vector3{0, d, 0})) {
                chosen = d;
                found = true;
            }
        }
    }
    shift = chosen;
    m_placed = m_home + Vector3{0, shift, 0};
    transform()->SetPosition(m_placed);
}

}  // namespace gw
