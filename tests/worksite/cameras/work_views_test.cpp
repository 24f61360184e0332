// The cameras of the game's own scenes, loaded headless as the game loads them: the machine's
// follow camera keeps the working tool in the picture while the upper body swings or the machine
// turns round, pausing holds the view still, and on foot only the worker's camera follows the
// worker, trailing behind and above it and looking the way W walks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/app_test_support.h"
#include "platform/core/transform.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/model.h"
#include "platform/render/model_library.h"
#include "training/arm_ground_guard.h"

namespace gw::test {
namespace {

class WorkViews : public AppWorld {
protected:
    void Construction(int level) {
        Prefs::SetInt("ModeSelection", level >= 6 ? 2 : 1);
        Prefs::SetInt("TotalLevels", 11);
        Prefs::SetInt("UnlockedLevelsCount", 11);
        Prefs::SetInt("SelectedLevel", level);
        Load("Gameplay");
        world.Step(2);
    }
    void Training(int lesson) {
        Prefs::SetInt("SelectedTrainingLevel", lesson);
        Prefs::SetInt("UnlockedLevelsCountTraining", 10);
        Prefs::SetInt("TotalTrainingLevels", 10);
        Load("GameplayTraining");
        world.Step(2);
    }
    /// A training lesson or a construction level, by its stored number.
    void Open(bool training, int level) {
        if (training)
            Training(level);
        else
            Construction(level);
    }
    /// Where a point shows on the screen of the main camera, in shares of its width and height
    /// (inside the picture: both in 0..1), and whether it is in front of the camera.
    static bool InPicture(const Vector3& point, float margin, std::string& where) {
        Camera* camera = Camera::main();
        if (!camera) {
            where = "no camera";
            return false;
        }
        const Vector3 s = camera->WorldToScreenPoint(point);
        const Vector2 size = Input::screenSize();
        const float x = s.x / size.x, y = s.y / size.y;
        where = "at " + std::to_string(x) + ", " + std::to_string(y) + " (z " + std::to_string(s.z) + ")";
        return s.z > camera->nearClipPlane && x >= margin && x <= 1.0f - margin && y >= margin &&
               y <= 1.0f - margin;
    }
    static float Heading(const Vector3& v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }
};

TEST_F(WorkViews, TheFollowCameraKeepsTheToolInThePictureThroughAHalfTurn) {
    enum class Turn { UpperBody, Machine };
    const struct {
        const char* name;
        bool training;
        int level;
        const char* machine;  ///< what the follow camera follows
        const char* turned;   ///< what turns through 180 degrees
        Turn turn;
        const char* tool;     ///< the working point that must stay in the picture
        Vector3 toolOffset;   ///< world offset from that object to the working point
    } cases[] = {
        {"lesson bucket", true, 4, "/Excavator", "/Excavator/ExcBase", Turn::UpperBody,
         "/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand", {}},
        {"excavator bucket", false, 2, "/Vehicles/Excavator", "/Vehicles/Excavator/ExcBase", Turn::UpperBody,
         "/Vehicles/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand", {}},
        {"excavator hook", false, 4, "/Vehicles/Excavator", "/Vehicles/Excavator/ExcBase", Turn::UpperBody,
         "/Vehicles/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHook/HookCollider", {}},
        {"rock-breaker drill on its rock", false, 0, "/Vehicles/RockBreaker", "/Vehicles/RockBreaker",
         Turn::Machine, "/Vehicles/RockBreaker/drill", {0, -2.4f, 0}},
        {"blader blade", false, 1, "/Vehicles/Blading", "/Vehicles/Blading", Turn::Machine,
         "/Vehicles/Blading/Blade/BladeCollider", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.training, c.level);
        GameObject* cameraObject = Camera::main() ? Camera::main()->gameObject() : nullptr;
        ASSERT_NE(cameraObject, nullptr);
        auto* follow = cameraObject->GetComponent<VehicleFollowCamera>();
        ASSERT_NE(follow, nullptr);
        // The follow camera, as the camera button gives it, on this machine.
        follow->SetEnabled(true);
        ASSERT_EQ(follow->target.Get(), At(c.machine)->transform());
        Transform* turned = At(c.turned)->transform();
        Transform* tool = At(c.tool)->transform();
        if (auto* body = At(c.machine)->GetComponent<Rigidbody>()) body->isKinematic = true;
        // The turn is set straight on the upper body, through the lesson's truck: the arm's guard
        // would put it back at the truck's side.
        if (auto* guard = At(c.machine)->GetComponent<ArmGroundGuard>()) guard->SetEnabled(false);
        // A machine's camera may stand round to one side of it, to look past its cab.
        const auto* config = At(c.machine)->GetComponent<VehicleCameraConfig>();
        const float side = config ? std::fabs(config->sideAngle) : 0.0f;
        world.Simulate(2.0);
        const Quaternion start = c.turn == Turn::UpperBody ? turned->localRotation() : turned->rotation();
        std::string where;
        ASSERT_TRUE(InPicture(tool->position() + c.toolOffset, 0.05f, where)) << "before the turn, " << where;
        // A steady half turn in 4 s (an excavator's swing speed), then 2 s to settle.
        for (int frame = 0; frame < 360; ++frame) {
            const float angle = std::min(180.0f, 180.0f * frame / 240.0f);
            const Quaternion q = Quaternion::Euler(0, angle, 0) * start;
            if (c.turn == Turn::UpperBody)
                turned->SetLocalRotation(q);
            else
                turned->SetRotation(q);
            world.Step();
            ASSERT_TRUE(InPicture(tool->position() + c.toolOffset, 0.02f, where))
                << "frame " << frame << ", turned " << angle << " degrees: the tool is " << where;
            ASSERT_TRUE(InPicture(At(c.machine)->transform()->position(), 0.0f, where))
                << "frame " << frame << ": the machine is " << where;
            // The camera comes round with the turn: it looks over the machine at the tool, never
            // across its side or from in front of it.
            const Vector3 camera = cameraObject->transform()->position();
            const float behind = std::fabs(Mathf::DeltaAngle(Heading(turned->position() - camera),
                                                             Heading(tool->position() - turned->position())));
            ASSERT_LT(behind, 50.0f + side) << "frame " << frame << ", turned " << angle << " degrees";
            // Nothing of the machine but the tool itself stands between the camera and the work.
            const Vector3 work = tool->position() + c.toolOffset;
            const Vector3 line = work - camera;
            for (const RaycastHit& hit : Physics::RaycastAll(camera, line.Normalized(), line.Magnitude() - 0.3f)) {
                const Transform* part = hit.collider->transform();
                if (part->IsChildOf(tool) || tool->IsChildOf(part->parent())) continue;
                ASSERT_FALSE(part->IsChildOf(At(c.machine)->transform()))
                    << "frame " << frame << ": " << part->gameObject()->Path() << " hides the work";
            }
        }
        world.Simulate(2.0);
        const Vector3 camera = cameraObject->transform()->position();
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(Heading(turned->position() - camera),
                                              Heading(tool->position() - turned->position()))),
                  35.0f + side)
            << "settled behind the tool";
    }
}

TEST_F(WorkViews, TheCabViewSeesTheBucketPastTheBoomFromTheOperatorsSeat) {
    Training(4);
    world.Key("e");
    world.Key("c");  // follow, then the cab
    Camera* cab = Camera::main();
    ASSERT_NE(cab, nullptr);
    ASSERT_EQ(cab->gameObject()->Path(), "/Excavator/ExcBase/CabCamera/InnerCamera");
    // The eye sits over the seat, inside the cab, at an operator's height above it.
    const Vector3 eye = At("/Excavator/ExcBase")->transform()->InverseTransformPoint(cab->transform()->position());
    const Vector3 seat = At("/Excavator/ExcBase/DriverSeat")->transform()->localPosition();
    EXPECT_NEAR(eye.x, seat.x, 0.25f);
    EXPECT_NEAR(eye.y - seat.y, 0.8f, 0.15f);
    EXPECT_GT(eye.z, seat.z);
    // The tinted front pane is no veil over the view: it lies within the near clip, cut away.
    const Model* model = ModelLibrary::Get().Find("Excavator");
    ASSERT_NE(model, nullptr);
    const std::optional<PartPose> pane = model->PoseOf("CabGlassF", "ExcBase");
    ASSERT_TRUE(pane.has_value());
    const float paneBack = pane->position.z - 0.015f;  // the pane is 3 cm thick
    EXPECT_GT(paneBack, eye.z);
    EXPECT_LT((paneBack - eye.z) / std::cos(cab->transform()->localEulerAngles().x * Mathf::Deg2Rad),
              cab->nearClipPlane);
    Transform* bucket = At("/Excavator/ExcBase/FullArm/ExcavatorArm/ExcavatorHand")->transform();
    // Through a swing to either side and the boom up and down, the bucket stays in view, with
    // nothing of the machine but the arm itself in front of it.
    Transform* base = At("/Excavator/ExcBase")->transform();
    Transform* boom = At("/Excavator/ExcBase/FullArm")->transform();
    for (float swing : {-40.0f, 0.0f, 40.0f}) {
        for (float lift : {-20.0f, 0.0f, 25.0f}) {
            SCOPED_TRACE("swing " + std::to_string(swing) + ", boom " + std::to_string(lift));
            base->SetLocalRotation(Quaternion::Euler(0, swing, 0));
            boom->SetLocalRotation(Quaternion::Euler(lift, 0, 0));
            world.Step();
            std::string where;
            EXPECT_TRUE(InPicture(bucket->position(), 0.1f, where)) << where;
            const Vector3 from = cab->transform()->position();
            const Vector3 line = bucket->position() - from;
            for (const RaycastHit& hit : Physics::RaycastAll(from, line.Normalized(), line.Magnitude() - 0.5f)) {
                const Transform* part = hit.collider->transform();
                EXPECT_TRUE(!part->IsChildOf(At("/Excavator")->transform()) || part->IsChildOf(boom))
                    << part->gameObject()->Path() << " stands between the eye and the bucket";
            }
        }
    }
}

TEST_F(WorkViews, PausingHoldsTheViewWhereItWas) {
    const struct {
        const char* name;
        bool training;
        int level;
        const char* driven;  ///< held forward before the pause, or null for the worker on foot
    } cases[] = {
        {"lesson excavator", true, 3, "/Excavator"},
        {"rock breaker", false, 0, "/Vehicles/RockBreaker"},
        {"worker on foot", false, 6, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.training, c.level);
        if (c.training) world.Key("e");  // the engine
        Input::FeedKey("w", true);
        world.Simulate(1.5);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        Click("/Canvas/HUD/PauseButton");
        Input::FeedKey("w", false);
        ASSERT_NEAR(Time::timeScale, 0.01f, 1e-4f);
        const Vector3 paused = camera->transform()->position();
        const Vector3 looking = camera->transform()->forward();
        float moved = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            moved = std::max(moved, Vector3::Distance(camera->transform()->position(), paused));
        }
        EXPECT_LT(moved, 0.1f);
        EXPECT_GT(Vector3::Dot(camera->transform()->forward(), looking), 0.999f);
        Time::timeScale = 1.0f;
    }
}

TEST_F(WorkViews, WhilePausedADragOnTheShadeLooksRoundTheMachineAndResumingTakesTheViewBack) {
    Construction(0);
    world.Simulate(1.0);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* follow = camera->GetComponent<VehicleFollowCamera>();
    Transform* machine = At("/Vehicles/RockBreaker")->transform();
    Click("/Canvas/HUD/PauseButton");
    ASSERT_TRUE(At("/Canvas/PauseScreen")->activeInHierarchy());
    auto drag = [&](Vector2 from, Vector2 by) {
        Input::FeedPointerPosition(from);
        world.Step();
        Input::FeedPointerButton(0, true);
        world.Step();
        for (int i = 1; i <= 20; ++i) {
            Input::FeedPointerPosition(from + by * (i / 20.0f));
            world.Step();
        }
        Input::FeedPointerButton(0, false);
        world.Step();
    };
    auto heading = [&] { return Heading(camera->transform()->position() - machine->position()); };
    const Vector3 before = camera->transform()->position();
    const float startHeading = heading();
    const float reach = Vector3::Distance(before, machine->position());

    // On the pause window itself a drag does nothing.
    drag({640, 230}, {300, 0});
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), before), 0.01f);

    // On the shade beside it the view swings round the machine, at the same distance, looking at it.
    drag({150, 400}, {300, 0});
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(startHeading, heading())), 20.0f);
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), machine->position()), reach, 0.3f);
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(),
                           (machine->position() - camera->transform()->position()).Normalized()),
              0.99f);
    // Let go, the view stays.
    const Vector3 looked = camera->transform()->position();
    world.Step(60);
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), looked), 0.01f);

    // Resumed, the follow camera takes it back behind the machine, easing round.
    Click("/Canvas/PauseScreen/Window/ResumeButton");
    ASSERT_NEAR(Time::timeScale, 1.0f, 1e-4f);
    EXPECT_TRUE(follow->enabled());
    float largestStep = 0.0f;
    Vector3 last = camera->transform()->position();
    for (int frame = 0; frame < 240; ++frame) {
        world.Step();
        largestStep = std::max(largestStep, Vector3::Distance(last, camera->transform()->position()));
        last = camera->transform()->position();
    }
    EXPECT_LT(largestStep, 0.6f);
    EXPECT_LT(Vector3::Distance(last, follow->DesiredPosition()), 1.0f);
}

TEST_F(WorkViews, OnFootOnlyTheWorkersCameraFollowsAndWWalksWhereItLooks) {
    const struct {
        const char* name;
        const char* scene;
        int level;
    } cases[] = {{"road level 7", "Gameplay", 6}, {"road level 9", "Gameplay", 8}, {"road job", "RoadConstruction", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.level >= 0) {
            Construction(c.level);
        } else {
            Load(c.scene);
            world.Step(2);
        }
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        auto* smooth = camera->GetComponent<SmoothFollow>();
        auto* machine = camera->GetComponent<VehicleFollowCamera>();
        ASSERT_NE(smooth, nullptr);
        EXPECT_TRUE(smooth->enabled());
        EXPECT_TRUE(!machine || !machine->enabled()) << "a machine's camera still pulls the view";
        Transform* worker = At("/Worker")->transform();
        auto behindAndAbove = [&](const char* when) {
            const Vector3 w = worker->position();
            const Vector3 p = camera->transform()->position();
            const Vector3 flat = Vector3(w.x - p.x, 0, w.z - p.z);
            EXPECT_GT(p.y - w.y, 2.0f) << when;  // never down at the legs
            EXPECT_GT(flat.Magnitude(), 2.0f) << when;
            EXPECT_LT(flat.Magnitude(), 10.0f) << when;
        };
        behindAndAbove("at the start");
        world.Simulate(1.0);

        // W for 3 s walks where the camera looked when it was pressed.
        const Vector3 from = worker->position();
        Vector3 looked = camera->transform()->forward();
        looked.y = 0.0f;
        looked = looked.Normalized();
        Input::FeedKey("w", true);
        world.Simulate(3.0);
        Input::FeedKey("w", false);
        world.Step();
        behindAndAbove("after walking");
        const Vector3 walked = worker->position() - from;
        EXPECT_GT(Vector3::Dot(walked, looked), 5.0f);  // (the road job's first marker post stops it after 6 m)
        EXPECT_LT(Vector3::Cross(looked, walked).Magnitude(), 1.0f) << "off the line the camera looked along";

        // A 0.2 s tap of A turns the view a little, and smoothly.
        world.Simulate(1.0);
        const float before = Heading(camera->transform()->forward());
        float last = before, largestStep = 0.0f;
        Input::FeedKey("a", true);
        for (int frame = 0; frame < 12; ++frame) world.Step();
        Input::FeedKey("a", false);
        for (int frame = 0; frame < 120; ++frame) {
            world.Step();
            const float now = Heading(camera->transform()->forward());
            largestStep = std::max(largestStep, std::fabs(Mathf::DeltaAngle(last, now)));
            last = now;
        }
        const float turned = Mathf::DeltaAngle(before, last);
        EXPECT_LT(turned, -3.0f) << "A turns the view left";
        EXPECT_GT(turned, -30.0f);
        EXPECT_LT(largestStep, 3.0f);  // degrees in a frame
        behindAndAbove("after the turn");
    }
}

}  // namespace
}  // namespace gw::test
