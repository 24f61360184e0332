#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/gameplay_screens_handler.h"
#include "app/register_types.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "training/game_controller.h"
#include "training/register_types.h"

namespace gw::test {

/// Counts how often its object was hidden (a button going off, even if it comes back in the step).
class HideCount : public Behaviour {
public:
    int hides = 0;
    void OnDisable() override { ++hides; }
};

/// A lesson in a headless world with real Bullet: the training controller with the objects the
/// lesson components switch, the gameplay screens, and builders for trigger volumes and for
/// tagged colliders carried by kinematic bodies (the excavator's markers, loads, coins).
class LessonFixture : public ::testing::Test {
protected:
    LessonFixture() {
        RegisterAppTypes();
        RegisterTrainingTypes();
        RegisterPhysicsTypes();
        Time::timeScale = 1.0f;
    }
    ~LessonFixture() override { Time::timeScale = 1.0f; }

    /// The controller (lesson `lesson`) and the screens, started; one frame has run.
    void StartLesson(int lesson) {
        Prefs::SetInt("SelectedTrainingLevel", lesson);
        GameObject* screensObject = GameObject::Create("Screens");
        screens = screensObject->AddComponent<GameplayScreensHandler>();
        screens->GCScreen = Part("GameCompleteScreen", false);
        screens->GFScreen = Part("GameFailScreen", false);
        GameObject* root = GameObject::Create("Controller");
        gc = root->AddComponent<GameController>();
        gc->ObjectiveScreen = Part("ObjectiveScreen", false);
        gc->ObjectiveText =
            GameObject::Create("ObjectiveText", gc->ObjectiveScreen->transform())->AddComponent<Text>();
        gc->BlackOut = Part("BlackOut", false);
        gc->ExcavatorHand = Part("ExcavatorHand", true);
        gc->Exc_TrenchBoxTrigger = Part("TrenchBoxTrigger", false);
        gc->GameFailedScreen = Part("GameFailedScreen", false);
        excavator = GameObject::Create("Excavator");
        excavator->AddComponent<Rigidbody>()->isKinematic = true;
        gc->vehicles.push_back(excavator);
        world.Step();
    }

    static GameObject* Part(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    /// A static trigger volume with a two-material renderer (its marker) at `position`.
    static GameObject* Volume(const std::string& name, const Vector3& position,
                              const Vector3& size = {2, 2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        go->AddComponent<MeshRenderer>()->materials = {Material{}, Material{}};
        return go;
    }

    /// A tagged solid collider on a kinematic body of its own at `position`.
    static GameObject* Carried(const std::string& tag, const Vector3& position,
                               const Vector3& size = {0.5f, 0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        go->transform()->SetPosition(position);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    /// A tagged solid collider with no body (a heap, a truck's body, a loose item) at `position`.
    static GameObject* Static(const std::string& tag, const Vector3& position,
                              const Vector3& size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    /// Runs frames of 1/60 s until `steps` more fixed steps have run.
    void FixedSteps(int steps) {
        float until = Time::fixedTime + static_cast<float>(steps) * Time::fixedDeltaTime - 1e-4f;
        while (Time::fixedTime < until) world.Step();
    }

    static Color ColorOf(GameObject* go, int index) {
        return go->GetComponent<MeshRenderer>()->materials[static_cast<std::size_t>(index)].color;
    }
    std::string Objective() const { return gc->ObjectiveText->text; }
    bool Completed() const { return screens->GCScreen->activeSelf(); }

    TestWorld world;
    GameplayScreensHandler* screens = nullptr;
    GameController* gc = nullptr;
    GameObject* excavator = nullptr;
};

inline constexpr Color kUnmet155 = Color::FromBytes(158, 41, 41, 155);
inline constexpr Color kLeftPink = Color::FromBytes(221, 144, 143, 127);

inline Color Met(int alpha) {
    return Color::FromBytes(101, 165, 39, alpha);
}

}  // namespace gw::test
