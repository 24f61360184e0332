#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/ref.h"

namespace gw {

class Collider;
class GameObject;
class GameControllerOfTrainTrack;

/// What the work-site and character components of the train-track levels share: the controller
/// they report to and the few object switches they all make.
namespace track {

/// The train-track controller of the scene, or null.
GameControllerOfTrainTrack* Controller();
/// Advances the controller's task by one (nothing without a controller).
void ReportTask();
/// Shows or hides `object`; nothing when it is gone.
void Show(GameObject* object, bool shown);
/// Shows or hides child `index` of `object`, when it has one.
void ShowChild(GameObject* object, int index, bool shown);
/// Shows or hides element `index` of `list`, when there is one and it still exists.
void ShowElement(const std::vector<Ref<GameObject>>& list, int index, bool shown);
/// True when the object of the collider bears `tag` (exact, case-sensitive).
bool HasTag(const Collider& other, const char* tag);
/// A piece the hook takes becomes a volume, not a solid: hanging inside the machine's own shape it
/// would otherwise push the machine that carries it (and, set down under the hook, still would).
void SetCarried(GameObject* piece, bool carried);
/// The object of the collider, or the topmost of its ancestors bearing the same tag without a
/// break: a part made of several tagged colliders (a dump body and its walls) counts as one.
GameObject* TaggedPart(const Collider& other);

}  // namespace track
}  // namespace gw
