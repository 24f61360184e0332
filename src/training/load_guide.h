#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Digging;
class GameObject;

/// The guidance arrows of a loading lesson: over the heap while the bucket is empty and loads are
/// still to come, over the truck while the bucket carries a load, none over the truck once it is
/// poured; and the count of loads in the truck on the lesson's progress line.
class LoadGuide : public Behaviour {
public:
    Ref<GameObject> heapArrow;                 ///< over the heap
    std::vector<Ref<GameObject>> truckArrows;  ///< over the truck's body
    bool showTruckArrows = false;  ///< show the truck arrows while loaded (else the digging shows them)
    int loadsToFill = 3;           ///< counted loads after which no heap arrow shows
    Ref<Digging> digging;          ///< the bucket's; none: the one on the controller's chosen vehicle

    void Update() override;

private:
    Digging* Bucket();
};

}  // namespace gw
