/*
 * Assembles a complete construction scene in code and reads its state back as short strings and
 * flags for tests to compare. Build creates the ground, cameras, machines, level panels and
 * controls, and wires them into a controller whose object stays inactive. Begin stores the level
 * selection, calls Build if there is no controller yet, then activates the controller and runs one
 * frame. A test that needs different fields calls Build itself, edits them and then calls Begin.
 * The query helpers follow pointers set in Build, so they are usable only after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/gameplay_screens_handler.h"
#include "construction/control_vehicle_character.h"
#include "construction/game_controller_of_train_track.h"
#include "construction/jobs_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_shake.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "register_game_types.h"
#include "support/test_world.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw::test {

/// A jobs panel on `level`: a heading and five red dots.
inline JobsHandler* AddJobsPanel(GameObject* level) {
    auto* jobs = level->AddComponent<JobsHandler>();
    jobs->jobsHeadingTextBox = GameObject::Create("Heading", level->transform())->AddComponent<Text>();
    // Dots are appended in creation order, so character d of GreenDotsOf stands for "Dot" d. All
    // start red, which reads as "00000".
    for (int d = 0; d < 5; ++d) {
        GameObject* dot = GameObject::Create("Dot" + std::to_string(d), level->transform());
        dot->AddComponent<Image>()->color = Color::red();
        jobs->dots.emplace_back(dot);
    }
    return jobs;
}

/// '1' for each pure green dot of the panel, '0' for the others.
inline std::string GreenDotsOf(const JobsHandler& jobs) {
    std::string out;
    // One character per dot, in panel order, with 'a' for the orange of a job under way: a green
    // dot, an orange one and three red ones give "1a000".
    for (const Ref<GameObject>& dot : jobs.dots)
        out += dot->GetComponent<Image>()->color == Color(0.0f, 1.0f, 0.0f, 1.0f)   ? '1'  // done
               : dot->GetComponent<Image>()->color == Color(1.0f, 0.7f, 0.0f, 1.0f) ? 'a'  // under way
                                                                                      : '0';
    return out;
}

/// The construction scene in a headless world with real Bullet: the train-track controller with
/// the seven machines (named as the controller compares them, each with its indicator as child 0,
/// its "Exit" spot, a body and a car controller), eleven level objects with jobs panels, the main
/// camera with its four camera behaviours, the panels and buttons, the mines, rocks and rough area,
/// and the gameplay screens. `Begin(level)` stores the selection and lets the controller start.
class TrainTrackFixture : public ::testing::Test {
protected:
    // The index is the machine's slot, and Build relies on it: slot 0 gets the drill, slot 1 the
    // camera spot, slots 1 and 2 a camera config, and slots 3 and 5 start inactive. Reordering the
    // names would hand these to other machines.
    static constexpr std::array<const char*, 7> kMachineNames = {
        "RockBreaker", "Excavator", "RoadRoller", "Truck", "Blading", "DumpTruck", "LevelerRipper"};

    // Creates no scene objects; that is left to Build, so a test can set preferences first.
    TrainTrackFixture() {
        RegisterGameTypes();
        Time::timeScale = 1.0f;
    }
    // The time scale is static and outlives the fixture, so a test that ends with time stopped
    // must not pass that on to the next one.
    ~TrainTrackFixture() override { Time::timeScale = 1.0f; }

    /// Builds the scene with the controller's object inactive, so that fields can be changed
    /// before it is created.
    void Build() {
        // The lists are filled by appending. Without clearing, a second Build would leave the
        // earlier scene's machines at slots 0 to 6 and put the new ones at 7 to 13.
        machines.clear();
        levels.clear();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

        GameObject* screensObject = GameObject::Create("Screens");
        screens = screensObject->AddComponent<GameplayScreensHandler>();
        // Starts hidden, because Completed() takes this object's active flag as its answer.
        screens->GCScreen = Part("GameCompleteScreen", false);

        camera = GameObject::Create("MainCamera");
        follow = camera->AddComponent<VehicleFollowCamera>();
        orbit = camera->AddComponent<DragMouseOrbit>();
        smooth = camera->AddComponent<SmoothFollow>();
        shake = camera->AddComponent<CameraShake>();
        // As the scene starts: the follow camera on, the others off.
        orbit->SetEnabled(false);
        smooth->SetEnabled(false);
        shake->SetEnabled(false);
        camFollow = Part("MainCamFollow", true);
        camFollow->transform()->SetPosition({0, 10, -20});
        site = Part("ExplosiveSite", true);
        site->transform()->SetPosition({50, 30, 60});
        site->transform()->SetRotation(Quaternion::Euler(30, 90, 0));

        root = GameObject::Create("Controller");
        // Switched off before the component is added, so the controller does not come up while the
        // fields wired below are still empty.
        root->SetActive(false);
        gc = root->AddComponent<GameControllerOfTrainTrack>();
        gc->MainCamera = camera;

        for (int slot = 0; slot < 7; ++slot) {
            GameObject* m = GameObject::Create(kMachineNames[static_cast<std::size_t>(slot)]);
            // Machines stand 10 apart along x, from 0 to 60. With boxes 2 wide, neighbours have 8
            // of free space between them.
            m->transform()->SetPosition({slot * 10.0f, 1.0f, 0});
            m->AddComponent<Rigidbody>();
            m->AddComponent<BoxCollider>()->size = {2, 1, 3};
            m->AddComponent<CarController>();
            // Must be created before any other child, since the indicator is looked up as child 0.
            GameObject::Create("Indicator", m->transform())->SetActive(false);
            // The box reaches 1 to the side, so this spot lies 2 clear of it; for slot 1 it is at
            // x = 13.
            GameObject::Create("Exit", m->transform())->transform()->SetLocalPosition({3, 0, 0});
            machines.push_back(m);
            gc->Vehicles.emplace_back(m);
        }
        // The excavator stands at (10, 1, 0), which puts this spot at (10, 7, -9) in the world; it
        // moves along with the machine.
        GameObject* camPos = GameObject::Create("MainCamPos", machines[1]->transform());
        camPos->transform()->SetLocalPosition({0, 6, -9});
        // The other five machines carry no camera config, so both cases are present in the scene.
        for (int slot : {1, 2}) {
            auto* config = machines[static_cast<std::size_t>(slot)]->AddComponent<VehicleCameraConfig>();
            config->driverFigure =
                GameObject::Create("Driver", machines[static_cast<std::size_t>(slot)]->transform());
            config->driverFigure->SetActive(false);
        }
        machines[5]->SetActive(false);  // the dump truck comes with the tipping task
        machines[3]->SetActive(false);  // the truck comes with the track-throwing task

        // The index in both lists equals the level number, 0 to 10. All begin inactive, so a level
        // found active was switched on afterwards.
        for (int level = 0; level <= 10; ++level) {
            GameObject* lv = Part("Level" + std::to_string(level), false);
            AddJobsPanel(lv);
            levels.push_back(lv);
            gc->Levels.emplace_back(lv);
        }

        // Added after "Indicator" and "Exit", so the drill becomes child 2 and the indicator keeps
        // its place as child 0.
        gc->CrusherObj = GameObject::Create("Drill", machines[0]->transform());
        gc->CrusherObj->AddComponent<CapsuleCollider>();
        driller = GameObject::Create("Driller")->AddComponent<AudioSource>();
        driller->clip = "drill";
        driller->loop = true;

        gc->ExcavatorHand = Part("ExcavatorHand", true);
        gc->ExcavatorHook = Part("ExcavatorHook", true);
        // Iterates over pointers to the controller's fields, so each assignment lands in the field
        // itself and not in a copy. Every field gets its own inactive object; as all are named
        // "Panel", they can be told apart only through their field.
        for (Ref<GameObject>* panel :
             {&gc->CrusherButton,        &gc->BladerButton,         &gc->TruckLiftButton,
              &gc->VehicleControlButton, &gc->TruckLifterControl,   &gc->ExcavatorControl1,
              &gc->ExcavatorControl2,    &gc->ExcavatorControlHook, &gc->ExcavatorControlButton,
              &gc->VehicleControlsObj,   &gc->CrushControl,         &gc->BladeerControl,
              &gc->LevelInfoObj,         &gc->AreaRailsOne,         &gc->AreaRailTwo,
              &gc->CharacterJoyStick,    &gc->ExplosionCollider,    &gc->ExplodeButton,
              &gc->TruckControl,         &gc->LevelRipControl,      &gc->MoveCarControl,
              &gc->ExcavationButton,     &gc->TruckButton,          &gc->MovingVehicleButton,
              &gc->LevelRiprringButton,  &gc->JoystickCharacter,    &gc->DrivingCanvas,
              &gc->CamChamgeButton}) {
            *panel = Part("Panel", false);
        }
        gc->ExplosiveSite = site;
        gc->jobsPanel = Part("JobsPanel", false);
        gc->LevelInfoTextObj = Part("LevelInfoTextObj", false);
        gc->LevelInfoTextObj->AddComponent<AudioSource>()->SetEnabled(false);
        // A child of the text object, so it is visible only while that object is active.
        gc->LevelInfoText =
            GameObject::Create("LevelInfoText", gc->LevelInfoTextObj->transform())->AddComponent<Text>();
        gc->TaskImage = Part("TaskImage", true);
        gc->TaskImage->AddComponent<Animator>();
        gc->EnterButton = Part("EnterButton", false)->AddComponent<Button>();
        gc->ExitButton = Part("ExitButton", false)->AddComponent<Button>();

        character = Part("Character", false);
        character->tag = "Character";
        gc->Character = character;
        gc->BombParent = Part("BombParent", false);
        gc->BigRocksParent = Part("BigRocksParent", true);
        // Two entries in each list, so handling only the first element gives a different result
        // from walking the whole list.
        for (int i = 0; i < 2; ++i) {
            gc->ExplosionParticles.emplace_back(Part("Explosion" + std::to_string(i), false));
            gc->RailwayTracks.emplace_back(Part("Track" + std::to_string(i), false));
            gc->deactivateExacavatorControls.emplace_back(Part("ExcavatorWork" + std::to_string(i), true));
            gc->task1ActivateForlevel2.emplace_back(Part("GroundSpots" + std::to_string(i), false));
        }
        gc->RoughAreaObj = Part("RoughArea", false);
        // The markers themselves stay switched on; only their inactive parent hides them.
        for (int i = 0; i < 3; ++i)
            GameObject::Create("Marker" + std::to_string(i), gc->RoughAreaObj->transform());
    }

    /// Stores the chosen construction level (as the level list does) and starts the controller.
    void Begin(int level) {
        // The selection has to be stored before the controller's object is activated, because the
        // controller starts from it.
        Select(level);
        // Keeps a scene the test has already built, with its changed fields. The pointer is not
        // reset when a scene is replaced, so a second scene needs an explicit Build.
        if (!gc) Build();
        root->SetActive(true);
        world.Step();
    }
    /// Stores the chosen construction level as the level list does.
    static void Select(int level) {
        Prefs::SetInt("ModeSelection", 1);
        Prefs::SetInt("SelectedLevel", level);
        // Matches the eleven level objects made in Build.
        Prefs::SetInt("TotalLevels", 11);
        // Levels count from 0, so choosing level 4 unlocks five. An existing value is kept:
        // Select(2) followed by Select(5) leaves the count at 3.
        if (!Prefs::HasKey("UnlockedLevelsCount")) Prefs::SetInt("UnlockedLevelsCount", level + 1);
    }

    static GameObject* Part(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    /// The one machine whose player controls are on, or "" when none or several are.
    std::string Driven() const {
        // The name holds the last machine found with controls on, so it is returned only when the
        // count is exactly 1. With the excavator and the truck both on, the count is 2 and the
        // result is "". Inactive machines are checked too.
        std::string name;
        int count = 0;
        for (GameObject* m : machines) {
            if (m->GetComponent<CarController>()->canControl) {
                name = m->name;
                ++count;
            }
        }
        return count == 1 ? name : "";
    }
    std::string Current() const { return gc->CurrentVehicle ? gc->CurrentVehicle->name : ""; }
    // Returns the text whether or not its panel is showing.
    std::string Instruction() const { return gc->LevelInfoText->text; }
    std::string FollowTarget() const { return follow->target ? follow->target->gameObject()->name : ""; }
    // The level is used directly as an index without a range check, so it must be 0 to 10.
    std::string Heading(int level) const {
        return levels[static_cast<std::size_t>(level)]->GetComponent<JobsHandler>()->jobsHeadingTextBox->text;
    }
    /// '1' for each green dot of the level's panel, '0' for the others.
    std::string GreenDots(int level) const {
        // Orange dots appear as 'a' here as well.
        return GreenDotsOf(*levels[static_cast<std::size_t>(level)]->GetComponent<JobsHandler>());
    }
    bool Completed() const { return screens->GCScreen->activeSelf(); }
    GameObject* MachineOf(int slot) const { return machines[static_cast<std::size_t>(slot)]; }
    bool Kinematic(int slot) const { return MachineOf(slot)->GetComponent<Rigidbody>()->isKinematic; }

    // Constructed before the constructor's body runs, so the world already exists when types are
    // registered. The raw pointers below own nothing and stay null until Build.
    TestWorld world;
    GameplayScreensHandler* screens = nullptr;
    GameControllerOfTrainTrack* gc = nullptr;
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    GameObject* camFollow = nullptr;
    GameObject* site = nullptr;
    GameObject* character = nullptr;
    VehicleFollowCamera* follow = nullptr;
    DragMouseOrbit* orbit = nullptr;
    SmoothFollow* smooth = nullptr;
    CameraShake* shake = nullptr;
    AudioSource* driller = nullptr;
    // Same order as the controller's Vehicles, so one slot number fits both lists.
    std::vector<GameObject*> machines;
    std::vector<GameObject*> levels;
};

}  // namespace gw::test
