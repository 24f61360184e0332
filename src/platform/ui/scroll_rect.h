#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_types.h"

namespace gw {

class RectTransform;

enum class ScrollMovement {
    Unrestricted,  ///< the content may go anywhere
    Elastic,       ///< dragged past its limits it stretches and springs back when let go
    Clamped        ///< it stops at its limits
};

/// Where the content may rest inside the view.
enum class ScrollBounds {
    Cover,  ///< larger content covers the view; smaller content stays inside it
    Centre  ///< the content spans the view's middle, so any part of it can be brought to the middle
};

template <>
struct EnumNames<ScrollMovement> {
    static std::vector<std::string> Get() { return {"Unrestricted", "Elastic", "Clamped"}; }
};
template <>
struct EnumNames<ScrollBounds> {
    static std::vector<std::string> Get() { return {"Cover", "Centre"}; }
};

/// A view that the pointer drags its `content` through, horizontally and/or vertically. The view
/// is `viewport`, or this object's rectangle; put a RectMask on it to hide what lies outside.
///
/// A drag moves the content with the pointer (a drag that begins on a button inside it scrolls
/// once it has moved 10 pixels; the button then gets no click). Let go, the content coasts
/// (`inertia`, slowing by `decelerationRate` per second) and, when Elastic, springs back within its
/// limits in about `elasticity` seconds; dragged past them it follows the pointer ever less far.
/// The content's extent is its rectangle, or under an enabled HorizontalLayoutGroup the span of
/// its laid-out children. Scrolling uses unscaled time, so it works in a paused game.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;   ///< what scrolls (its anchoredPosition moves)
    Ref<RectTransform> viewport;  ///< the view; null: this object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    ScrollBounds bounds = ScrollBounds::Cover;
    float elasticity = 0.1f;          ///< s to spring back (Elastic)
    bool inertia = true;              ///< coasts after a drag
    float decelerationRate = 0.135f;  ///< fraction of the speed left after 1 s of coasting
    Vector2 velocity{};               ///< pixels per second of the content (read)
    bool dragging = false;            ///< a drag holds the content (read)

    bool AcceptsPointer() const override;
    bool TakesDragFromChildren() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void LateUpdate() override;

    /// The view and the content's extent, in screen pixels.
    Rect ViewRect() const;
    Rect ContentRect() const;
    /// The pixels the content must move to rest within its limits (0, 0 when it does).
    Vector2 OffsetToBounds() const;

private:
    /// Screen pixels per unit of the content's anchoredPosition.
    Vector2 PixelsPerUnit() const;
    void MoveContentBy(Vector2 pixels);

    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    Vector2 m_lastContent{};
};

}  // namespace gw
