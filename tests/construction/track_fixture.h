#pragma once

#include <gtest/gtest.h>

#include <string>

#include "construction/game_controller_of_train_track.h"
#include "construction/register_types.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "support/test_world.h"
#include "worksite/cameras/register_types.h"
#include "worksite/effects/register_types.h"

namespace gw::test {

/// A train-track level in a headless world with real Bullet: the train-track controller and
/// builders for the tagged trigger volumes and bodies the work-site components meet.
class TrackFixture : public ::testing::Test {
protected:
    TrackFixture() {
        RegisterConstructionTypes();
        RegisterWorksiteCameraTypes();
        RegisterWorksiteEffectTypes();
        RegisterPhysicsTypes();
        Time::timeScale = 1.0f;
        // Level 4 completes on every report; without the gameplay screens in the scene each
        // completion leaves a log line and the time runs on, so reports can be counted.
        Prefs::SetInt("SelectedLevel", 4);
        GameObject* root = GameObject::Create("GameController");
        gc = root->AddComponent<GameControllerOfTrainTrack>();
        world.Step();
        Log::ClearCaptured();
    }
    ~TrackFixture() override { Time::timeScale = 1.0f; }

    /// Task reports the controller has received since the fixture was built.
    static int Reports() {
        int n = 0;
        for (const LogLine& line : Log::Captured())
            n += line.text.find("a level was completed") != std::string::npos;
        return n;
    }

    static GameObject* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(active);
        return go;
    }

    /// A tagged box at `position`: a trigger or solid, on a kinematic body of its own or none.
    static GameObject* Box(const std::string& name, const std::string& tag, const Vector3& position,
                           bool trigger, bool kinematicBody, const Vector3& size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(position);
        if (kinematicBody) go->AddComponent<Rigidbody>()->isKinematic = true;
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }

    /// Moves an object (a kinematic body follows at the next physics step).
    static void Place(GameObject* go, const Vector3& position) { go->transform()->SetPosition(position); }

    /// Runs frames of 1/60 s until `steps` more fixed steps have run.
    void FixedSteps(int steps) {
        float until = Time::fixedTime + static_cast<float>(steps) * Time::fixedDeltaTime - 1e-4f;
        while (Time::fixedTime < until) world.Step();
    }

    TestWorld world;
    GameControllerOfTrainTrack* gc = nullptr;
};

}  // namespace gw::test
