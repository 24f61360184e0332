#pragma once

#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_types.h"

namespace gw {

class RectTransform;

/// Lays out its children in a row, in sibling order: every child that is active (its own flag) and
/// has a RectTransform gets a cell; inactive children take no room. A child's preferred size is its
/// `sizeDelta`. The row is placed inside the padding by `childAlignment` and may overflow the
/// rectangle when the children do not fit.
///
/// The layout is applied whenever a rectangle is computed, so it always matches the current children
/// and sizes; the children's anchors and anchoredPosition are not used (nor changed) meanwhile.
class HorizontalLayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;  ///< canvas units between neighbouring cells
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;       ///< children take their cell's width
    bool childControlHeight = false;      ///< children take the inner height (with childForceExpandHeight)
    bool childForceExpandWidth = false;   ///< the free width is shared out among the cells
    bool childForceExpandHeight = false;  ///< with childControlHeight: children fill the inner height

    /// Each laid-out child with its rectangle in this object's local units, given this object's
    /// local rectangle.
    std::vector<std::pair<const RectTransform*, Rect>> Arrange(const Rect& area) const;
    /// The rectangle of one child; false when the child takes no part in the layout.
    bool ChildRect(const RectTransform& child, const Rect& area, Rect& out) const;
};

}  // namespace gw
