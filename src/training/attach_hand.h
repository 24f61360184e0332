#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The ground bucket's attachment volume in the points lesson: the bucket collider ("HandCol") in
/// it offers the attach button, which puts the bucket on the excavator and, 3 s later, starts the
/// bucket step. Its marker is material 1 of its own renderer.
class AttachHand : public Behaviour {
public:
    Ref<GameObject> AttachHandBtn;   ///< the attach button
    Ref<GameObject> Exc_Hand;        ///< the bucket lying on the ground
    Ref<GameObject> Dummy_Exc_Arm;   ///< target model of the arm step
    Ref<GameObject> Dummy_Exc_Hand;  ///< target model of the bucket step
    Ref<GameObject> L1_Hand_Col1;    ///< bucket target points
    Ref<GameObject> L1_Hand_Col2;
    Ref<GameObject> L1_Arm_Col1;  ///< arm target points
    Ref<GameObject> L1_Arm_Col2;
    Ref<GameObject> AnimObj;  ///< the lesson's hint animation

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The attach button: the bucket goes on; "LevelOneTraining" follows 3 s later.
    void AttachHandToExcavator();
    /// The bucket step begins: its target and points are shown, the arm's hidden.
    void LevelOneTraining();
};

}  // namespace gw
