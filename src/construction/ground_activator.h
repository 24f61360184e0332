#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CollectRail;
class GameObject;

/// A marked ground spot (a trigger volume with a renderer of its own). It counts the vehicles that
/// visit it (each vehicle's DragMouseConfig.groundCount), takes a rail or a patch from the hook
/// where its own rail or patch is still missing, tips the dump truck's body and pours its gravel,
/// and shows the rolled ground when the road roller passes.
class GroundActivator : public Behaviour {
public:
    int counting = 0;                    ///< "Truck" arrivals at this spot
    bool activated = false;              ///< set on every "Truck" arrival
    bool railTrackActvated = false;      ///< set on every "Hook" arrival
    Ref<GameObject> railTrack;           ///< this spot's rail; a rail is set only while it is hidden
    Ref<GameObject> railPatch;           ///< this spot's patch; a patch is set only while it is hidden
    int trackIndex = 0;                  ///< index into the hook's tracks and patches and the lists below
    Ref<CollectRail> excavatorHook;      ///< the hook that arrived last
    Ref<GameObject> woodPatch;           ///< the wooden patch; the dump body once that has tipped here
    Ref<GameObject> dumperBackRotation;  ///< its world rotation is the dump body tipped
    Ref<GameObject> dumperBackLowerRotation;            ///< its world rotation is the dump body lowered
    std::vector<Ref<GameObject>> dumperGravelPatches;   ///< gravel heaps on the dump truck (empty: no gravel)
    bool once = true;                                   ///< kept for the scene; read by nothing
    bool onceRotate = true;                             ///< the dump body has not tipped here yet
    Ref<GameObject> particleForGravel;                  ///< the dump truck's pouring effect
    std::vector<Ref<GameObject>> LeveledGroundPatches;  ///< rolled ground, by trackIndex

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// Shows this spot's own ground and takes its heap off the dump truck (scheduled by name).
    void ActivePatch();
    /// Sets the hook's carried rail on this spot without counting it (for scene events).
    void ActiveTrack();

private:
    void TakeFromHook(GameObject& hookObject);
};

}  // namespace gw
