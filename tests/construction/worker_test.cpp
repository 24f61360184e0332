#include <string>
#include <vector>

#include "construction/character_check.h"
#include "construction/control_vehicle_character.h"
#include "construction/ray_character.h"
#include "construction/track_fixture.h"
#include "construction/train_track_fixture.h"
#include "platform/input/input.h"
#include "platform/packages/character/walking_character.h"

namespace gw::test {
namespace {

// --- entrances and the view on foot -------------------------------------------------------------

/// The construction scene with the walking worker: W A S D walk it, its ControlVehicleCharacter
/// talks to the controller's buttons, and machines carry entrances behind them.
class Worker : public TrainTrackFixture {
protected:
    Worker() { ControlVehicleCharacter::CurrentVehicle.Reset(); }
    ~Worker() override {
        for (const char* key : {"w", "s"}) Input::FeedKey(key, false);
    }

    void Start(int level) {
        Build();
        character->transform()->SetPosition({10, 1, -12});
        character->AddComponent<WalkingCharacter>();
        worker = character->AddComponent<ControlVehicleCharacter>();
        worker->MainCam = camera;
        worker->JoystickCharacter = gc->JoystickCharacter;
        worker->DrivingCanvas = gc->DrivingCanvas;
        worker->EnterButton = gc->EnterButton->gameObject();
        for (int slot : {1, 4}) Entrance(machines[static_cast<std::size_t>(slot)]);
        Begin(level);
    }

    /// A trigger volume tagged "Entrance" behind the machine, as its direct child.
    static void Entrance(GameObject* machine) {
        GameObject* entrance = GameObject::Create("Entrance", machine->transform());
        entrance->tag = "Entrance";
        entrance->transform()->SetLocalPosition({0, 0, -3.5f});
        auto* box = entrance->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
    }

    /// Holds `key` until the enter button's state is `shown` (at most 5 s); true when it got there.
    bool WalkUntilEnterButton(const char* key, bool shown) {
        Input::FeedKey(key, true);
        bool reached = false;
        for (int frame = 0; frame < 300 && !reached; ++frame) {
            world.Step();
            reached = EnterShown() == shown;
        }
        Input::FeedKey(key, false);
        world.Step(20);  // come to a stop
        return reached;
    }
    bool EnterShown() const { return gc->EnterButton->gameObject()->activeSelf(); }
    static std::string Remembered() {
        return ControlVehicleCharacter::CurrentVehicle
                   ? ControlVehicleCharacter::CurrentVehicle->gameObject()->name
                   : "";
    }

    ControlVehicleCharacter* worker = nullptr;
};

TEST_F(Worker, WalksIntoAnEntranceAndTheMachineIsRememberedUntilAnotherEnterableOne) {
    Start(4);
    character->SetActive(true);
    ASSERT_TRUE(WalkUntilEnterButton("w", true));
    EXPECT_EQ(Remembered(), "Excavator");
    ASSERT_TRUE(WalkUntilEnterButton("s", false));
    EXPECT_EQ(Remembered(), "Excavator");
    // The blader's entrance offers the button but is not a machine to get into.
    character->transform()->SetPosition({40, 1, -12});
    ASSERT_TRUE(WalkUntilEnterButton("w", true));
    EXPECT_EQ(Remembered(), "Excavator");
}

TEST_F(Worker, ReappearingAfterLeavingAMachineSwitchesToWalkingButTheLevelStartDoesNot) {
    Start(4);
    gc->JoystickCharacter->SetActive(false);
    gc->DrivingCanvas->SetActive(true);
    character->SetActive(true);
    world.Step();
    EXPECT_FALSE(gc->JoystickCharacter->activeSelf());
    EXPECT_TRUE(gc->DrivingCanvas->activeSelf());
    EXPECT_TRUE(follow->enabled());

    ASSERT_TRUE(WalkUntilEnterButton("w", true));
    gc->EnterCharacter();
    world.Step();
    EXPECT_FALSE(character->activeSelf());
    EXPECT_TRUE(gc->DrivingCanvas->activeSelf());
    gc->ExitCharacter();
    world.Step();
    EXPECT_TRUE(character->activeSelf());
    EXPECT_TRUE(gc->JoystickCharacter->activeSelf());
    EXPECT_FALSE(gc->DrivingCanvas->activeSelf());
    EXPECT_TRUE(smooth->enabled());
    EXPECT_FALSE(follow->enabled());
}

TEST_F(Worker, TheExplodeButtonShowsWhileTheWorkerStandsInTheSafeZone) {
    Start(0);
    GameObject* zone = gc->ExplosionCollider;
    zone->transform()->SetPosition({10, 1, -6});
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {4, 2, 2};
    box->isTrigger = true;
    zone->AddComponent<CharacterCheck>();
    zone->SetActive(true);
    // Something else walking in does not count.
    GameObject* visitor = Part("Visitor", true);
    visitor->transform()->SetPosition({10, 1, -6});
    visitor->AddComponent<Rigidbody>()->isKinematic = true;
    visitor->AddComponent<BoxCollider>();
    world.Step(3);
    EXPECT_FALSE(gc->ExplodeButton->activeSelf());
    visitor->SetActive(false);

    character->SetActive(true);
    Input::FeedKey("w", true);
    for (int frame = 0; frame < 300 && !gc->ExplodeButton->activeSelf(); ++frame) world.Step();
    Input::FeedKey("w", false);
    EXPECT_TRUE(gc->ExplodeButton->activeSelf());
    Input::FeedKey("w", true);
    for (int frame = 0; frame < 300 && gc->ExplodeButton->activeSelf(); ++frame) world.Step();
    Input::FeedKey("w", false);
    EXPECT_FALSE(gc->ExplodeButton->activeSelf());
    EXPECT_GT(character->transform()->position().z, -5.0f);
}

// --- the pick-up ray ------------------------------------------------------------------------------

/// The worker's eyes at (0, 1, 0) looking along +z, its hand and buttons, and the things it meets.
class PickUpRay : public TrackFixture {
protected:
    PickUpRay() {
        GameObject* eyes = Make("Eyes");
        eyes->transform()->SetPosition({0, 1, 0});
        ray = eyes->AddComponent<RayCharacter>();
        ray->PickButton = Make("PickButton", nullptr, false);
        ray->DropButton = Make("DropButton", nullptr, false);
        ray->Hand = Make("Hand", eyes->transform());
        ray->Hand->transform()->SetLocalPosition({0.4f, -0.2f, 0.5f});
    }

    /// A solid thing tagged `tag` at `position` with `children` children (the first named "Point").
    static GameObject* Thing(const std::string& tag, const Vector3& position, int children,
                             bool capsule = false) {
        GameObject* go = Make(tag);
        go->tag = tag;
        go->transform()->SetPosition(position);
        if (capsule)
            go->AddComponent<CapsuleCollider>()->radius = 0.4f;
        else
            go->AddComponent<BoxCollider>()->size = {1, 1, 1};
        for (int i = 0; i < children; ++i) {
            GameObject* child = Make(i == 0 ? "Point" : "Child", go->transform());
            child->transform()->SetLocalPosition({0, 0.5f, 0});
        }
        return go;
    }

    /// Turns the eyes to look along `yaw` degrees and runs a physics step.
    void Look(float yaw) {
        ray->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        FixedSteps(1);
    }
    bool PickShown() const { return ray->PickButton->activeSelf(); }
    bool DropShown() const { return ray->DropButton->activeSelf(); }

    RayCharacter* ray = nullptr;
};

TEST_F(PickUpRay, OffersAMineWithinFiveMetresOnly) {
    GameObject* mine = Thing("Bomb", {0, 1, 5.6f}, 1);  // near face 5.1 m away
    Look(0);
    EXPECT_FALSE(PickShown());
    mine->transform()->SetPosition({0, 1, 5.4f});
    Look(0);
    EXPECT_TRUE(PickShown());
    EXPECT_EQ(ray->bomb.Get(), mine);
    EXPECT_EQ(ray->itemName, "Bomb");
    Look(90);  // nothing there
    EXPECT_FALSE(PickShown());
}

TEST_F(PickUpRay, AMineIsPickedWhenOfferedThenPlantedOnAFreeBigRockOnly) {
    GameObject* mine = Thing("Bomb", {0, 1, 3}, 1);
    GameObject* second = Thing("Bomb", {3, 1, 0}, 1);
    GameObject* planted = Thing("BigRock", {-3, 1, 0}, 2);  // a mine is on it already
    GameObject* rock = Thing("BigRock", {0, 1, -3}, 1);
    rock->GetComponent<BoxCollider>()->isTrigger = false;

    // A pick request while nothing is in front waits for the mine.
    Look(180 + 45);
    gc->PickBomb();
    FixedSteps(2);
    EXPECT_TRUE(gc->Pick);
    Look(0);
    EXPECT_FALSE(gc->Pick);
    EXPECT_EQ(ray->currentMarker.Get(), mine);
    EXPECT_EQ(mine->transform()->parent(), ray->Hand->transform());
    EXPECT_NEAR((mine->transform()->position() - ray->Hand->transform()->position()).Magnitude(), 0.0f,
                1e-4f);
    EXPECT_FALSE(mine->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(mine->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(PickShown());
    EXPECT_EQ(ray->itemName, "");

    // Carrying, a second mine is not offered, nor a rock that has its mine.
    Look(90);
    EXPECT_FALSE(PickShown());
    EXPECT_FALSE(DropShown());
    gc->Drop = true;
    Look(270);
    EXPECT_FALSE(DropShown());
    EXPECT_TRUE(gc->Drop);
    EXPECT_EQ(planted->transform()->childCount(), 2);

    // The waiting drop request is served by the first free big rock in front.
    Look(180);
    EXPECT_FALSE(gc->Drop);
    EXPECT_FALSE(ray->currentMarker);
    EXPECT_EQ(mine->transform()->parent(), rock->transform());
    EXPECT_NEAR((mine->transform()->position() - rock->transform()->GetChild(0)->position()).Magnitude(),
                0.0f, 1e-4f);
    EXPECT_FALSE(mine->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(rock->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(DropShown());
    EXPECT_EQ(ray->bigRock.Get(), rock);
    // Now it has its mine, the rock is not offered again.
    EXPECT_TRUE(second->activeSelf());
    Look(180);
    EXPECT_FALSE(DropShown());
}

TEST_F(PickUpRay, AMarkerGoesIntoAFreeMarkerPointOnly) {
    GameObject* marker = Thing("Marker", {0, 1, 3}, 0, true);
    GameObject* full = Thing("PlaceMarker", {3, 1, 0}, 3);
    GameObject* point = Thing("PlaceMarker", {0, 1, -3}, 2);
    Look(0);
    EXPECT_TRUE(PickShown());
    gc->PickBomb();
    FixedSteps(1);
    EXPECT_EQ(ray->currentMarker.Get(), marker);
    EXPECT_TRUE(marker->GetComponent<CapsuleCollider>()->isTrigger);

    Look(90);
    EXPECT_FALSE(DropShown());
    EXPECT_EQ(full->transform()->childCount(), 3);
    Look(180);
    EXPECT_TRUE(DropShown());
    EXPECT_EQ(ray->itemName, "PlaceMarker");
    gc->Drop = true;
    FixedSteps(1);
    EXPECT_FALSE(gc->Drop);
    EXPECT_EQ(marker->transform()->parent(), point->transform());
    EXPECT_NEAR((marker->transform()->position() - point->transform()->position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(marker->GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(DropShown());
    Look(180);
    EXPECT_FALSE(DropShown());
}

}  // namespace
}  // namespace gw::test
