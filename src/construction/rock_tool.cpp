/*
 * Times how long a spinning tool stays on a rock and breaks the rock at the derived tool's
 * threshold. The stay callback marks the contact, Update adds frame time while the tool spins, and
 * a later stay callback compares the sum with BreakAt. Cap must not lie below BreakAt, or the time
 * can stop short of the break.
 */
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

}  // namespace

void RockTool::ResetTime() {
    timer = 0.0f;
    seconds = 0.0f;
}

void RockTool::Update() {
    if (!Spinning() || !triggering || seconds >= Cap()) return;
    timer += Time::deltaTime;
    // The remainder starts again at each full minute, so a timer of 61.5 gives 1.5; a threshold of
    // 60 or more would never be reached.
    seconds = std::fmod(timer, 60.0f);
}

void RockTool::OnTriggerEnter(Collider& other) {
    if (track::HasTag(other, kRockTag)) ResetTime();
}

void RockTool::OnTriggerExit(Collider& other) {
    if (!track::HasTag(other, kRockTag)) return;
    ResetTime();
    triggering = false;
}

void RockTool::OnTriggerStay(Collider& other) {
    if (!track::HasTag(other, kRockTag)) return;
    GameObject* rock = other.gameObject();
    triggering = true;
    if (!Spinning()) {
        ResetTime();
        track::ShowChild(rock, kFirstEffect, false);
        track::ShowChild(rock, kSecondEffect, false);
        return;
    }
    if (auto* shake = rock->GetComponent<ObjectShake>()) shake->Shake();
    track::ShowChild(rock, kFirstEffect, true);
    track::ShowChild(rock, kSecondEffect, true);
    if (seconds >= BreakAt()) Break(*rock);
}

}  // namespace gw
