/*
 * Computes a row of child rectangles from scratch on each call, storing nothing and changing no
 * child. One pass sums the preferred widths to find the free space, and a second places the cells
 * from left to right. ChildRect runs the whole arrangement to pick out one entry, so asking for
 * each child in turn costs quadratic time.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace gw {

std::vector<std::pair<const RectTransform*, Rect>> HorizontalLayoutGroup::Arrange(const Rect& area) const {
    std::vector<std::pair<const RectTransform*, Rect>> out;
    std::vector<const RectTransform*> children;
    for (const Transform* t : transform()->children()) {
        const GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        if (const RectTransform* rt = go->GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return out;

    const float n = static_cast<float>(children.size());
    const float innerWidth = area.width - padding.left - padding.right;
    const float innerHeight = area.height - padding.top - padding.bottom;
    const float gaps = spacing * (n - 1.0f);
    float preferred = 0.0f;
    for (const RectTransform* rt : children) preferred += std::max(0.0f, rt->sizeDelta.x);
    const float free = innerWidth - preferred - gaps;
    // Only positive free width is shared: an inner width of 300 with two children of 100 and
    // spacing 20 leaves 80, so each cell gains 40.
    const float share = childForceExpandWidth && free > 0.0f ? free / n : 0.0f;
    const float total = preferred + share * n + gaps;

    const float h = HorizontalFraction(childAlignment);
    const float v = VerticalFraction(childAlignment);
    // When the row is too wide the difference is negative, so a positive h starts it left of the
    // padding.
    float x = area.x + padding.left + (innerWidth - total) * h;
    for (const RectTransform* rt : children) {
        const float cellWidth = std::max(0.0f, rt->sizeDelta.x) + share;
        const float width = childControlWidth ? cellWidth : std::max(0.0f, rt->sizeDelta.x);
        const float height =
            childControlHeight && childForceExpandHeight ? innerHeight : std::max(0.0f, rt->sizeDelta.y);
        // A child narrower than its cell is aligned inside it by the same fraction as the row.
        const float left = x + (cellWidth - width) * h;
        const float bottom = area.y + padding.bottom + (innerHeight - height) * v;
        out.emplace_back(rt, Rect(left, bottom, width, height));
        x += cellWidth + spacing;
    }
    return out;
}

bool HorizontalLayoutGroup::ChildRect(const RectTransform& child, const Rect& area, Rect& out) const {
    for (const auto& [rt, r] : Arrange(area)) {
        if (rt == &child) {
            out = r;
            return true;
        }
    }
    return false;
}

}  // namespace gw
