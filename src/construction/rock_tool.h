#pragma once

#include "platform/core/behaviour.h"

namespace gw {

class GameObject;

/// The contact timer a spinning tool (the drill, the blade) keeps on the rock it works: seconds of
/// uninterrupted spinning contact with a rock tagged "MediumRock". While the tool spins and
/// touches it the rock shakes and shows its working effects (children 1 and 2); at the tool's
/// threshold the rock breaks. Stopping the tool, or leaving any rock, starts the time again.
class RockTool : public Behaviour {
public:
    float speed = 30.0f;      ///< kept for the scene; read by nothing
    float amount = 30.0f;     ///< kept for the scene; read by nothing
    float PosX = 0.0f;        ///< kept for the scene; read by nothing
    float timer = 0.0f;       ///< s of spinning contact accumulated
    float seconds = 0.0f;     ///< `timer` modulo 60, the value compared with the thresholds
    bool triggering = false;  ///< a rock is in contact

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    /// The controller's flag that this tool spins.
    virtual bool Spinning() const = 0;
    /// Seconds at which accumulating stops (a little past the break).
    virtual float Cap() const = 0;
    /// Seconds of contact that break a rock.
    virtual float BreakAt() const = 0;
    /// Breaks `rock` and counts it.
    virtual void Break(GameObject& rock) = 0;

private:
    void ResetTime();
};

}  // namespace gw
