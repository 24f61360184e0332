#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class GameObject;

/// On the excavator's hook (or bucket) volume: picks up a loose rail (only while the hook carries
/// nothing) or a rail patch (at any time), fills with gravel at the heap and pours each load into
/// the dump truck's body for 3.5 s. The ground spots count the rails and patches it sets down; the
/// completion zone raises its report flags, which it hands to the train-track controller once each.
/// The fourth gravel load reports at once.
class CollectRail : public Behaviour {
public:
    std::vector<Ref<GameObject>> tracks;   ///< placed rails, one per ground spot (by trackIndex)
    std::vector<Ref<GameObject>> patches;  ///< placed patches, one per ground spot (by trackIndex)
    Ref<GameObject> rail;                  ///< the rail carried (until it is gone)
    Ref<GameObject> patch;                 ///< the patch carried (until it is gone)
    bool railsHasSet = false;              ///< the rails job is to be reported (set by the completion zone)
    bool railsPatchHasSet = false;         ///< the patches job is to be reported (set by the completion zone)
    int railCount = 0;                     ///< rails set down on ground spots
    int railPatchCount = 0;                ///< patches set down on ground spots
    bool once = true;                      ///< the next load at the dump body may be counted
    int gravelFillCount = 0;               ///< loads counted into the dump truck
    bool loadGravel = false;               ///< a load is to be (or being) poured
    Ref<GameObject> gravelFillObj;         ///< the gravel shown in the bucket while it holds a load
    Ref<GameObject> particleForGravel;     ///< the pouring-gravel effect
    std::vector<Ref<GameObject>> gravelStones;  ///< fill stages of the dump body: element n-1 after load n
    bool updateTaskOnce = false;                ///< the gravel job is to be reported once

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    /// One pour into the dump body: the effect for 3.5 s, then the bucket is empty and the fill
    /// stage of the loads counted so far is shown.
    Routine FillDumper();

private:
    bool m_pouring = false;  ///< a FillDumper run is under way
};

}  // namespace gw
