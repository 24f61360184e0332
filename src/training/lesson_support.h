#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Collider;
class Digging;
class GameObject;
class GameController;
class MeshRenderer;

/// What the lesson checkpoints and working lessons share: the marker colours, the controller they
/// report to, and the few object switches every one of them makes.
namespace lesson {

/// Marker colours (8-bit red, green, blue); each use gives its own alpha.
inline constexpr Color Unmet(int alpha) {
    return Color::FromBytes(158, 41, 41, alpha);
}
inline constexpr Color Met(int alpha) {
    return Color::FromBytes(101, 165, 39, alpha);
}
/// A marker collider has left a two-point check.
inline constexpr Color Left() {
    return Color::FromBytes(221, 144, 143, 127);
}

/// The training controller of the scene, or null.
GameController* Controller();
/// Shows `text` on the controller's objective panel.
void Say(const std::string& text);
/// Plays one flash of the controller's black-out overlay.
void Flash();
void Show(const Ref<GameObject>& object, bool shown);
/// Colours material `index` of the renderer on `object` (nothing when there is no such material).
void Paint(GameObject* object, int index, const Color& color);
/// Colours the first material of `renderer`.
void Paint(const Ref<MeshRenderer>& renderer, const Color& color);
/// `digging`, filled on first use with the bucket of the controller's chosen vehicle when it is
/// empty; null while there is none.
Digging* ChosenBucket(Ref<Digging>& digging);
/// The object of the collider that entered, stayed or left.
GameObject* ObjectOf(const Collider& other);
bool HasTag(const Collider& other, const char* tag);

/// A two-point check: "ColOne" and "ColTwo" staying in its volume colour material `matIndex` of
/// the check's own renderer met green and show its button; any collider leaving clears both flags,
/// colours the marker left pink and hides the button.
struct TwoPoints {
    bool& one;
    bool& two;
    GameObject* check;
    int matIndex;
    int metAlpha;
    const Ref<GameObject>& button;

    void Stay(const Collider& other) const;
    void Leave() const;
};

}  // namespace lesson
}  // namespace gw
