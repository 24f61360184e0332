#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class MeshRenderer;

/// What the area checks share: the four markers ("ColOne" .. "ColFour") entering the volume, in
/// any order and at any times, set their flags, which are never cleared; the area's marker starts
/// unmet red.
class FourPointCheck : public Behaviour {
public:
    bool ColissionOne = false;    ///< "ColOne" has entered
    bool ColissionTwo = false;    ///< "ColTwo" has entered
    bool ColissionThree = false;  ///< "ColThree" has entered
    bool ColissionFour = false;   ///< "ColFour" has entered
    Ref<MeshRenderer> Mat;        ///< the renderer whose first material is the area's marker

    void Start() override;

protected:
    /// Sets the flag of a marker entering (first match); true while all four are set.
    bool Entered(const Collider& other);
};

}  // namespace gw
