#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The contact timer a spinning tool (the drill, the blade) keeps on the rock it works: seconds of
/// spinning contact with a rock tagged "MediumRock" (its solid body or the contact zone around it).
/// While the tool spins and touches it the rock shakes and shows its working effects (children 1
/// and 2); at the tool's threshold the rock breaks. A machine parked by eye rocks and slips, so a
/// tool that loses the rock for a moment keeps its time: only `slipGrace` seconds without contact,
/// or stopping the tool, starts the time again. The counts of broken rocks start from 0 with each
/// level (each time a tool starts).
class RockTool : public Behaviour {
public:
    float speed = 30.0f;      ///< kept for the scene; read by nothing
    float amount = 30.0f;     ///< kept for the scene; read by nothing
    float PosX = 0.0f;        ///< kept for the scene; read by nothing
    float timer = 0.0f;       ///< s of spinning contact accumulated
    float seconds = 0.0f;     ///< `timer` modulo 60, the value compared with the thresholds
    bool triggering = false;  ///< a rock is in contact (or was, less than `slipGrace` ago)
    float slipGrace = 0.75f;  ///< s without contact that the accumulated time survives

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;

protected:
    /// The controller's flag that this tool spins.
    virtual bool Spinning() const = 0;
    /// Seconds at which accumulating stops (a little past the break).
    virtual float Cap() const = 0;
    /// Seconds of contact that break a rock.
    virtual float BreakAt() const = 0;
    /// Breaks `rock` and counts it.
    virtual void Break(GameObject& rock) = 0;
    /// Sets this tool kind's count of broken rocks back to 0.
    virtual void ResetCount() = 0;

private:
    void ResetTime();
    void ShowEffects(GameObject* rock, bool show);

    Ref<GameObject> m_rock;        ///< the rock touched last
    float m_sinceContact = 1e9f;   ///< s since the last physics step that touched it
};

}  // namespace gw
