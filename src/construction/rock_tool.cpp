#include "construction/rock_tool.h"

#include <cmath>

#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "worksite/effects/object_shake.h"

namespace gw {

namespace {

constexpr const char* kRockTag = "MediumRock";
constexpr int kFirstEffect = 1;  ///< children 1 and 2 of a rock: its working effects
constexpr int kSecondEffect = 2;
/// Contact reported this recently (s) is contact now: a physics step or two at any frame rate.
constexpr float kContactNow = 0.1f;

}  // namespace

void RockTool::ResetTime() {
    timer = 0.0f;
    seconds = 0.0f;
}

void RockTool::ShowEffects(GameObject* rock, bool show) {
    if (!rock) return;
    track::ShowChild(rock, kFirstEffect, show);
    track::ShowChild(rock, kSecondEffect, show);
}

void RockTool::Start() {
    ResetCount();
}

void RockTool::Update() {
    m_sinceContact += Time::deltaTime;
    if (m_sinceContact > slipGrace || !m_rock || !m_rock->activeInHierarchy()) {
        // Off the rock for good: its dust settles and the next contact starts from 0.
        if (m_rock && m_rock->activeInHierarchy()) ShowEffects(m_rock.Get(), false);
        m_rock = nullptr;
        triggering = false;
        ResetTime();
        return;
    }
    if (m_sinceContact > kContactNow) ShowEffects(m_rock.Get(), false);  // slipped: the time waits
    if (!Spinning() || m_sinceContact > kContactNow || seconds >= Cap()) return;
    timer += Time::deltaTime;
    seconds = std::fmod(timer, 60.0f);
}

void RockTool::OnTriggerStay(Collider& other) {
    if (!track::HasTag(other, kRockTag)) return;
    GameObject* rock = other.gameObject();
    triggering = true;
    m_rock = rock;
    m_sinceContact = 0.0f;
    if (!Spinning()) {
        ResetTime();
        ShowEffects(rock, false);
        return;
    }
    if (auto* shake = rock->GetComponent<ObjectShake>()) {
        // Each shake starts from the pose it is given: put the rock back where it stood first, or a
        // rock shaken for seconds would wander off under the tool.
        if (shake->temp_shake_intensity > 0.0f)
            rock->transform()->SetPositionAndRotation(shake->originPosition, shake->originRotation);
        shake->Shake();
    }
    ShowEffects(rock, true);
    if (seconds >= BreakAt()) {
        Break(*rock);
        m_rock = nullptr;
        ResetTime();
    }
}

}  // namespace gw
