#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"

namespace gw {

class RectTransform;

/// Which screen edge a sliding panel comes in from.
enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

template <>
struct EnumNames<SlideType> {
    static std::vector<std::string> Get() { return {"FromBottom", "FromTop", "FromLeft", "FromRight"}; }
};

/// A panel that slides into its resting place each time it is enabled: it starts a screen away
/// beyond its edge and covers a fixed share of the remaining distance every frame (0.15625 for the
/// default smooth of 0.25).
class UI_SlideIn : public Behaviour {
public:
    SlideType slideType = SlideType::FromBottom;
    Ref<RectTransform> rectObject;  ///< the rectangle of this object
    Vector2 anchoredPosition;       ///< the resting position: the target
    Vector2 startingPosition;       ///< the current animated position
    float smooth = 0.25f;
    Vector2 tempPosition;  ///< not used

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// Puts the panel a screen away beyond its edge, back to its resting place as target.
    void OpenWindow();
    /// A vertical panel glides up out of view; the horizontal kinds do not move.
    void CloseWindow();

    /// The share of the remaining distance covered per frame: 3t² − 2t³ of smooth clamped to [0, 1].
    static float StepFraction(float smooth);

private:
    Vector2 m_rest;  ///< the position the panel had in its scene
};

}  // namespace gw
