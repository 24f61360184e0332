#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The drop place of the hook lessons: an item arriving offers its drop button and turns the
/// marker (material 0 of its renderer) green; a drop takes the item off the hook, puts it away and
/// shows the next placed model. One counter for every kind: the fifth item completes when it is a
/// tyre, the third a pipe, the second a pillar.
class TyrePlacing : public Behaviour {
public:
    int tyreCount = 0;                     ///< items dropped here, of every kind together
    bool loadTyre = false;                 ///< a tyre was dropped; its placed model is still to show
    bool loadPipe = false;                 ///< likewise for a pipe
    bool loadPillar = false;               ///< likewise for a pillar
    std::vector<Ref<GameObject>> Tyres;    ///< placed-tyre models, one shown per drop
    Ref<GameObject> DropTyreBtn;           ///< the drop-tyre button
    Ref<GameObject> Tyre;                  ///< the tyre at the drop place
    std::vector<Ref<GameObject>> Pipes;    ///< placed-pipe models
    Ref<GameObject> DropPipeBtn;           ///< the drop-pipe button
    Ref<GameObject> Pipe;                  ///< the pipe at the drop place
    std::vector<Ref<GameObject>> Pillars;  ///< placed-pillar models
    Ref<GameObject> DropPillarBtn;         ///< the drop-pillar button
    Ref<GameObject> Pillar;                ///< the pillar at the drop place

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void DropTyreNow();
    void DropPipeNow();
    void DropPillarNow();
    /// R: the count back to 0, no placed model shown, every dropped item back, and the hook lets go
    /// of what it carries.
    void ResetLesson();

private:
    /// One drop: the item is lowered onto its placed model from `models` (or, not hung, put away
    /// at once), the count grows, and the lesson completes at `completeAt` items.
    void Drop(Ref<GameObject>& item, const Ref<GameObject>& button, bool& load,
              const std::vector<Ref<GameObject>>& models, int completeAt, const char* again);
    std::vector<Ref<GameObject>> m_dropped;  ///< the items dropped, put away until a reset
    bool m_completed = false;                ///< the lesson's last item is down
};

}  // namespace gw
