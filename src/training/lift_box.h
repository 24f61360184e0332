#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class MeshRenderer;

/// The excavator's lifting volume: a trigger that moves with the excavator; what it lifts becomes
/// a child of its object. It takes the trench box ("Box") only while it carries nothing, offers the
/// drop button over the box's target ("DummyBox"), and takes the cylinder ("Cylinder") always.
class LiftBox : public Behaviour {
public:
    Ref<GameObject> TrenchBox;              ///< the trench box
    Ref<MeshRenderer> Mat;                  ///< kept for the scene; read by nothing
    Ref<GameObject> DropTrenchBoxBtn;       ///< the drop button
    Ref<GameObject> BoxTriggerObj;          ///< the trench box's pick-up marker
    Ref<GameObject> DummyTrenchBox;         ///< the box's ghost at its target
    Ref<GameObject> DummyTrenchBoxTrigger;  ///< the target placement volume shown with the ghost
    Ref<GameObject> CylinderObj;            ///< the cylinder load
    Ref<GameObject> AttachCylinderBtn;      ///< the cylinder's attach button (shown by the scene)

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The drop button: the box is lowered onto its target, stays there, and the level completes
    /// when it rests on it.
    void DropTrenchBox();
    /// The attach button: the cylinder is to be carried to its point.
    void AttachCylinder();
    /// `load`, taken by this volume, is back where it lay (R): the trench box's marker shows
    /// again and its place and drop button wait until it is lifted anew.
    void PutBack(GameObject* load);
};

}  // namespace gw
