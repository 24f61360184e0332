#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class ExcavatorControllsDigging;
class GameObject;
class Transform;

/// The bucket's volume in the gravel and sand lessons. A scoop takes when the empty bucket enters a
/// heap ("GravelStones", "Sand") curled past 270 degrees; the load counts when the bucket stays in the
/// truck's body ("DumperBack") held open on its 280-degree stop; each counted load is poured for 3.5 s,
/// and the third completes the level at once.
class Digging : public Behaviour {
public:
    bool once = true;                   ///< the next load at the truck may be counted
    int gravelFillCount = 0;            ///< loads counted at the truck
    bool loadGravel = false;            ///< a load is to be (or being) poured
    Ref<GameObject> gravelObjFor_L5;    ///< the gravel heap of the gravel lesson; shrinks with every scoop
    Ref<GameObject> gravelObjFor_L7;    ///< kept for the scene; read by nothing
    Ref<GameObject> gravelFillObj;      ///< the load shown in the bucket
    Ref<GameObject> particleForGravel;  ///< the falling-material effect
    std::vector<Ref<GameObject>> gravelStonesFor_L5;  ///< fill stages of lesson 4: element n-1 after pour n
    std::vector<Ref<GameObject>>
        arrowsFor_L5;  ///< arrows of lesson 4: element n shown by a scoop after n loads
    std::vector<Ref<GameObject>> gravelStonesFor_L7;  ///< fill stages of lesson 6: element n-1 after pour n
    bool updateTaskOnce = false;                      ///< the completion is to be reported once
    Ref<ExcavatorControllsDigging> ExCD;              ///< the bucket control whose handX is read

    static constexpr float kScoopAngle = 270.0f;  ///< degrees: the bucket must be curled past this to scoop
    static constexpr float kHeapShrink = 2.0f;    ///< local x scale a scoop takes off a heap
    static constexpr float kOpenStop = 280.0f;    ///< degrees: the bucket's open stop, where it pours
    /// Degrees off the stop that still count as on it: the bucket held open against its stop sits
    /// within this of it even when the arm's contacts with the truck nudge it.
    static constexpr float kStopTolerance = 2.0f;

    /// The bucket at `angle` is open on its stop, where it pours.
    static bool OnOpenStop(float angle) {
        return angle >= kOpenStop - kStopTolerance && angle <= kOpenStop + kStopTolerance;
    }
    /// The bucket is curled far enough for a heap it enters now to fill it.
    bool Scoops() const { return BucketAngle() > kScoopAngle; }
    /// Takes one scoop off `heap`: its local x scale falls by kHeapShrink while more than one
    /// scoop's worth is left; the last one stays, so the heap never goes.
    static void TakeScoop(Transform* heap);
    /// The bucket carries a load.
    bool Loaded() const;

    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// One pour into the truck: the effect for 3.5 s, then the bucket is empty and the fill stage of
    /// the lesson is shown.
    Routine FillDumper();

private:
    float BucketAngle() const;
    void Fill();
    bool m_pouring = false;  ///< a FillDumper run is under way
};

}  // namespace gw
