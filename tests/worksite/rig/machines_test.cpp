// Every machine prefab, built from its file by the real scene builder and simulated by Bullet:
// it stands still on flat ground and on slopes, drives under full throttle, carries the named
// joints and points the game drives, with each joint at its model's rest pose, and its hydraulic
// cylinders stay on their pins across the joints' travel; driven at a parked kinematic truck, it
// stops at it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/io/file_scene_source.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_library.h"
#include "support/test_world.h"
#include "training/driving_aid_types.h"
#include "worksite/register_types.h"
#include "worksite/rig/hydraulic_cylinder.h"
#include "worksite/rig/track_scroller.h"

namespace gw::test {
namespace {

/// A joint driven by the game, and the travel it is swept through (local Euler degrees about x).
struct Travel {
    // A path from the machine's root, with slashes between object names, as Transform::Find takes
    // it.
    const char* joint;
    // The ends of the sweep, both reached: eleven evenly spaced steps go from one to the other, so
    // -35 to 40 passes -35, -27.5, -20 and so on up to 40.
    float from, to;
};

// One row of the table the suite runs on. The prefab name also serves as the model's name in the
// ModelLibrary and as the suffix of the test name, so the three have to agree, and it may hold
// only characters GoogleTest accepts in a name.
struct Machine {
    const char* prefab;
    DriveKind drive;
    float minKmh;                    ///< speed reached after 3 s of full throttle from a standstill
    std::vector<const char*> named;  ///< objects the game, the cameras and the character use
    // Left empty for a machine without swept joints. The cylinder test then demands that the
    // prefab carries no HydraulicCylinder either.
    std::vector<Travel> travels;
};

// GoogleTest finds this by argument-dependent lookup and prints the prefab's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Machine& m, std::ostream* os) {
    *os << m.prefab;
}

const std::vector<Machine>& AllMachines() {
    static const std::vector<Machine> kMachines = {
        {"Excavator", DriveKind::Hydrostatic,
         5.0f,
         {"ExcBase", "ExcBase/FullArm", "ExcBase/FullArm/ExcavatorArm",
          "ExcBase/FullArm/ExcavatorArm/ExcavatorHand", "ExcBase/FullArm/ExcavatorArm/ExcavatorHook",
          "ExcBase/SteeringWheel", "ExcBase/DriverSeat", "ExcBase/CabCamera", "Exit", "Entrance"},
         {{"ExcBase/FullArm", -35, 40},
          {"ExcBase/FullArm/ExcavatorArm", -40, 45},
          {"ExcBase/FullArm/ExcavatorArm/ExcavatorHand", -80, 80}}},
        {"DumpTruck", DriveKind::Wheeled,
         16.0f,
         {"DumperBack", "BackLowerLimit", "BackUpperLimit", "SteeringWheel", "DriverSeat", "CabCamera",
          "Exit", "Entrance"},
         {{"DumperBack", -50, 0}}},
        {"Truck", DriveKind::Wheeled,
         16.0f,
         {"TippingBody", "BackLowerLimit", "BackUpperLimit", "SteeringWheel", "DriverSeat", "CabCamera",
          "Exit", "Entrance"},
         {{"TippingBody", -48, 0}}},
        {"RockBreaker", DriveKind::Hydrostatic, 4.5f, {"drill", "DriverSeat", "CabCamera", "Exit", "Entrance"}, {}},
        {"Blader", DriveKind::Hydrostatic,
         5.0f,
         {"Blade", "Blade/Cutter", "BladeRaised", "BladeLowered", "DriverSeat", "CabCamera", "Exit",
          "Entrance"},
         {{"Blade", -15, 8}}},
        {"RoadRoller", DriveKind::Hydrostatic,
         9.0f,
         {"Drum", "DrumWheelL", "DrumWheelR", "DriverSeat", "CabCamera", "Exit", "Entrance"},
         {}},
        {"LevelerRipper", DriveKind::Hydrostatic,
         9.0f,
         {"LevelerPivot", "RipperPivot", "LevelerLimit", "LevelerLower", "RipperLimit", "LowerLimit",
          "DriverSeat", "CabCamera", "Exit", "Entrance"},
         {{"LevelerPivot", 0, 10}, {"RipperPivot", -25, 0}}},
    };
    return kMachines;
}

/// Degrees between two rotations.
float Between(const Quaternion& a, const Quaternion& b) {
    // The angle comes from atan2 of the vector and scalar parts, because acos(w) is blind near
    // zero: 0.01 degree lowers w by only about 4e-9, less than a float can resolve next to 1.
    // Taking |w| makes q and -q, which are the same rotation, read alike. For a quarter turn both
    // parts are 0.7071, atan2 gives 45 degrees, and doubling gives 90.
    const Quaternion d = a.Inverse() * b;
    const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / 3.14159265358979);
}

// Visits the parent before its children and includes the root itself. A visitor that returns early
// skips just that one object; the walk still goes down into its children.
void Walk(Transform* t, const std::function<void(Transform*)>& visit) {
    visit(t);
    for (Transform* c : t->children()) Walk(c, visit);
}

class Machines : public ::testing::TestWithParam<Machine> {
protected:
    // The component types are registered before any test instantiates a prefab, since the prefab
    // files name them. Input is static state shared by the tests, so it is cleared here and again
    // in TearDown, and a key left down cannot drive the next machine.
    void SetUp() override {
        RegisterWorksiteToolTypes();
        RegisterDrivingAidTypes();
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    /// A scene of one wide solid slab whose top face passes through the origin, tilted `pitch`
    /// degrees about x and `roll` about z, and the machine standing on it at the origin.
    GameObject* Stand(float pitch = 0.0f, float roll = 0.0f) {
        const Quaternion tilt = Quaternion::Euler(pitch, 0.0f, roll);
        // The lambda takes the tilt by value because it is stored in the world's builders and
        // outlives this call. Assigning the same key again replaces the slab, which lets one test
        // stand the machine on several slopes in turn.
        world.scenes->builders["Ground"] = [tilt] {
            GameObject* ground = GameObject::Create("Ground");
            ground->transform()->SetPositionAndRotation(tilt * Vector3(0, -1, 0), tilt);
            ground->AddComponent<BoxCollider>()->size = Vector3(300, 2, 300);
        };
        // The slab is loaded first and the machine added to the loaded scene. The checks in this
        // function are EXPECT, as ASSERT needs a void function, so a failed load returns null and
        // each caller has to assert on the result.
        EXPECT_TRUE(world.engine.LoadSceneNow("Ground"));
        std::string error;
        GameObject* machine = prefabs.InstantiatePrefab(GetParam().prefab, nullptr, &error);
        EXPECT_NE(machine, nullptr) << error;
        // The machine starts 5 cm off the slab, measured along the slab's normal, and has to drop
        // and settle. That is why tests simulate a while before they measure anything.
        if (machine) machine->transform()->SetPositionAndRotation(tilt * Vector3(0, 0.05f, 0), tilt);
        return machine;
    }

    // Measured against the normal the caller passes: on a slope that is the slab's normal, so 0
    // means square on the ground rather than upright in the world.
    static float Tilt(GameObject* machine, const Vector3& normal) {
        return Vector3::Angle(machine->transform()->up(), normal);
    }

    TestWorld world;
    FileSceneSource prefabs{GW_TEST_ASSETS_DIR};
};

TEST_P(Machines, StandStillOnFlatGroundAndOnSlopes) {
    // Flat, nose up and down a 10 degree slope, and across a 15 degree one.
    struct Slope {
        float pitch, roll;
        float drift;  ///< m allowed over 3 s once settled
    };
    for (const Slope& s :
         {Slope{0, 0, 0.03f}, Slope{-10, 0, 0.05f}, Slope{10, 0, 0.05f}, Slope{0, 15, 0.05f}}) {
        SCOPED_TRACE(::testing::Message() << "slope pitch " << s.pitch << " roll " << s.roll);
        GameObject* machine = Stand(s.pitch, s.roll);
        ASSERT_NE(machine, nullptr);
        const Vector3 normal = Quaternion::Euler(s.pitch, 0, s.roll) * Vector3::up();
        // The first 1.5 s absorb the drop and the suspension's settling; the drift is then taken
        // over the following 3 s alone.
        world.Simulate(1.5);
        const Vector3 settled = machine->transform()->position();
        world.Simulate(3.0);
        const Vector3 after = machine->transform()->position();
        EXPECT_LT(Vector3::Distance(settled, after), s.drift);
        EXPECT_LT(Tilt(machine, normal), 4.0f) << "stands on its wheels or tracks";
        // The slab's top face passes through the origin, so the dot product with its normal is the
        // signed height above the surface, whatever the slope and wherever on it the machine
        // stands.
        EXPECT_LT(std::fabs(Vector3::Dot(settled, normal)), 0.25f)
            << "rests on the ground, neither sunk nor floating";
    }
}

TEST_P(Machines, DrivesForwardUnderFullThrottle) {
    GameObject* machine = Stand();
    ASSERT_NE(machine, nullptr);
    auto* car = machine->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    world.Simulate(1.0);
    const Vector3 start = machine->transform()->position();
    car->StartEngine();
    Input::FeedKey("w", true);
    world.Simulate(3.0);
    EXPECT_GT(car->speed, GetParam().minKmh);
    EXPECT_LE(car->speed, car->maxSpeed * 1.05f);
    // Stand leaves the machine facing world +z, so this is the signed distance ahead: reversing
    // gives a negative value and fails, and sideways drift adds nothing.
    const float run = Vector3::Dot(machine->transform()->position() - start, Vector3::forward());
    EXPECT_GT(run, 1.0f);
    if (auto* tracks = machine->GetComponent<TrackScroller>()) {
        // The tracks (or the roller's drum) run as far as the machine went, and the belts show it.
        EXPECT_NEAR(tracks->leftTravel, run, 0.1f * run);
        EXPECT_NEAR(tracks->rightTravel, run, 0.1f * run);
        // The belt's renderer is optional. Where it is set, its texture offset must equal the
        // travel exactly, so one unit of v stands for one metre.
        if (tracks->left) {
            EXPECT_FLOAT_EQ(tracks->left->uvOffset.y, tracks->leftTravel);
        }
    }
    EXPECT_LT(Tilt(machine, Vector3::up()), 5.0f);
    Input::FeedKey("w", false);
}

TEST_P(Machines, DriveAlongASlopeFifteenDegreesAcrossWithoutTipping) {
    // A roll turns the slab about z, the axis the machine drives along, so its way ahead stays
    // world forward and the distance can be read off the position below.
    GameObject* machine = Stand(0, 15);
    ASSERT_NE(machine, nullptr);
    auto* car = machine->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    const Vector3 normal = Quaternion::Euler(0, 0, 15) * Vector3::up();
    world.Simulate(1.0);
    car->StartEngine();
    Input::FeedKey("w", true);
    world.Simulate(3.0);
    Input::FeedKey("w", false);
    Input::FeedKey("s", true);
    world.Simulate(2.0);
    Input::FeedKey("s", false);
    // Measured from the origin, where the machine was put down, after both the run ahead and the
    // two seconds on the S key: it must still be more than a metre ahead.
    EXPECT_GT(Vector3::Dot(machine->transform()->position(), Vector3::forward()), 1.0f);
    EXPECT_LT(Tilt(machine, normal), 5.0f) << "still on its wheels or tracks";
}

TEST_P(Machines, CarryTheirNamedJointsAndPointsWithJointsAtTheModelsRestPose) {
    GameObject* machine = Stand();
    ASSERT_NE(machine, nullptr);
    for (const char* path : GetParam().named) EXPECT_NE(machine->transform()->Find(path), nullptr) << path;
    // The first child is checked by its place as well as its name, so putting another child ahead
    // of it in a prefab fails here.
    EXPECT_EQ(machine->transform()->GetChild(0)->gameObject()->name, "Indicator");
    // The wheels are moved to show suspension and rolling: a collider on them would fight the body.
    auto* car = machine->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_GE(car->wheels.size(), 4u);
    for (const Ref<Transform>& w : car->wheels) {
        ASSERT_TRUE(w);
        Walk(w.Get(), [](Transform* t) {
            EXPECT_EQ(t->gameObject()->GetComponent<Collider>(), nullptr) << t->gameObject()->name;
        });
    }

    ModelLibrary models(GW_TEST_ASSETS_DIR);
    const Model* model = models.Find(GetParam().prefab);
    ASSERT_NE(model, nullptr);
    int joints = 0;
    for (const ModelPart& p : model->description().parts) joints += p.joint ? 1 : 0;
    int seen = 0;
    Walk(machine->transform(), [&](Transform* t) {
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        // Leaves out objects that draw nothing or draw another model, and the root, which is no
        // joint. Whatever else draws this model must be one of its joints, in its rest pose.
        if (!r || r->model != GetParam().prefab || t == machine->transform()) return;
        SCOPED_TRACE(r->part);
        const int index = model->description().FindPart(r->part);
        // ASSERT inside the lambda leaves the lambda only: it guards the indexing below, while the
        // walk goes on with the next object. The skipped object is then missing from the count as
        // well.
        ASSERT_GE(index, 0);
        EXPECT_TRUE(model->description().parts[index].joint);
        std::optional<PartPose> pose = models.JointPose(GetParam().prefab, r->part);
        ASSERT_TRUE(pose);
        EXPECT_LT(Vector3::Distance(t->localPosition(), pose->position), 1e-4f);
        EXPECT_LT(Between(t->localRotation(), pose->rotation), 0.01f);
        ++seen;
    });
    EXPECT_EQ(seen, joints) << "one object for every joint of the model";
}

TEST_P(Machines, HydraulicCylindersStayOnTheirPinsAcrossTheJointsTravel) {
    GameObject* machine = Stand();
    ASSERT_NE(machine, nullptr);
    // Made kinematic so that gravity and contacts do not move the machine while its joints are
    // posed by hand.
    machine->GetComponent<Rigidbody>()->isKinematic = true;
    std::vector<HydraulicCylinder*> cylinders;
    Walk(machine->transform(), [&](Transform* t) {
        if (auto* c = t->gameObject()->GetComponent<HydraulicCylinder>()) cylinders.push_back(c);
    });
    // Both must be empty or neither: a prefab with cylinders but no listed travel would leave them
    // untested, and a travel without cylinders would make the loops below check nothing.
    ASSERT_EQ(cylinders.empty(), GetParam().travels.empty()) << "cylinders where joints move them";
    for (int k = 0; k <= 10; ++k) {
        for (const Travel& travel : GetParam().travels) {
            Transform* joint = machine->transform()->Find(travel.joint);
            ASSERT_NE(joint, nullptr) << travel.joint;
            // All joints move together, each at the same fraction of its own travel. For -50 to 0,
            // k = 5 gives -25 degrees. The other two Euler angles are set to zero.
            joint->SetLocalEulerAngles(Vector3(travel.from + (travel.to - travel.from) * k / 10.0f, 0, 0));
        }
        // The joints are posed first and the world stepped after, so that the cylinders follow the
        // new pose before they are measured.
        world.Step();
        for (HydraulicCylinder* c : cylinders) {
            SCOPED_TRACE(::testing::Message() << c->gameObject()->name << " at step " << k);
            ASSERT_TRUE(c->rod && c->target);
            const Vector3 pin = c->target->position();
            EXPECT_LT(Vector3::Distance(c->rod->position(), pin), 0.003f) << "the rod's eye is on its pin";
            const Vector3 aim = (pin - c->transform()->position()).Normalized();
            // A dot product of 0.99999 allows the barrel to be about a quarter of a degree off the
            // line to the pin.
            EXPECT_GT(Vector3::Dot(c->transform()->forward(), aim), 0.99999f) << "the barrel aims at the pin";
            const float length = Vector3::Distance(pin, c->transform()->position());
            // The stages must be listed from the barrel outwards: each one's local z may equal the
            // one before but not fall behind it, and none may lie beyond the pin.
            float last = 0.0f;
            for (const Ref<Transform>& stage : c->stages) {
                const float at = stage->localPosition().z;
                EXPECT_GE(at, last) << "stages spread from the barrel to the rod";
                EXPECT_LE(at, length + 1e-4f);
                last = at;
            }
        }
    }
}

/// Metres a machine of this kind may run on after the drive key is let go at top speed.
float StopWithin(DriveKind kind) {
    return kind == DriveKind::Hydrostatic ? 0.5f : 2.0f;
}

TEST_P(Machines, StopSoonAfterTheDriveKeyIsLetGoAndATapMovesThemALittle) {
    GameObject* machine = Stand();
    ASSERT_NE(machine, nullptr);
    auto* car = machine->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    // The stopping limit further down is chosen by the table's drive kind, so the prefab has to
    // agree with the table before that limit means anything.
    EXPECT_EQ(car->drive, GetParam().drive);
    Transform* t = machine->transform();
    world.Simulate(1.0);
    car->StartEngine();

    // A tap of 0.3 s from a standstill.
    Vector3 start = t->position();
    Input::FeedKey("w", true);
    world.Simulate(0.3);
    Input::FeedKey("w", false);
    world.Simulate(2.0);
    // Taken two seconds after the release, so it covers the run-on as well as the 0.3 s of drive.
    const float tap = Vector3::Distance(t->position(), start);
    EXPECT_GT(tap, 0.02f) << "a tap moves it";
    EXPECT_LT(tap, 0.5f);

    // Held until it runs at its top speed, then let go.
    Input::FeedKey("w", true);
    // Gives up after 1200 steps, so a machine that cannot reach 97% of its top speed fails the
    // next check instead of hanging the test.
    for (int i = 0; i < 60 * 20 && car->speed < car->maxSpeed * 0.97f; ++i) world.Step();
    EXPECT_GE(car->speed, car->maxSpeed * 0.97f);
    Input::FeedKey("w", false);
    start = t->position();
    float pitched = 0.0f;  // the most it noses down while stopping
    // Stepped one at a time to catch the largest lean on the way; the pose at the end would not
    // show a machine that dipped and came back.
    for (int i = 0; i < 180; ++i) {
        world.Step();
        pitched = std::max(pitched, Tilt(machine, Vector3::up()));
    }
    const Vector3 stopped = t->position();
    const float run = Vector3::Distance(stopped, start);
    EXPECT_LT(run, StopWithin(GetParam().drive)) << "from " << car->maxSpeed << " km/h";
    EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.01f);
    world.Simulate(3.0);
    EXPECT_LT(Vector3::Distance(t->position(), stopped), 0.01f) << "and stands still, engine running";
    EXPECT_LT(pitched, 4.0f) << "without tipping onto its nose";
}

TEST_P(Machines, LetGoOnASlopeTheyStopAndHoldWithoutCreeping) {
    // The two signs make the same forward drive go uphill once and downhill once, so the hold is
    // tested against gravity pulling either way. Each pass stands up a new machine.
    for (float pitch : {-10.0f, 10.0f}) {
        SCOPED_TRACE(::testing::Message() << "slope pitch " << pitch);
        GameObject* machine = Stand(pitch);
        ASSERT_NE(machine, nullptr);
        auto* car = machine->GetComponent<CarController>();
        ASSERT_NE(car, nullptr);
        world.Simulate(1.0);
        car->StartEngine();
        Input::FeedKey("w", true);
        world.Simulate(1.5);
        Input::FeedKey("w", false);
        world.Simulate(2.0);
        const Vector3 stopped = machine->transform()->position();
        world.Simulate(4.0);
        EXPECT_LT(Vector3::Distance(machine->transform()->position(), stopped), 0.02f);
        EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.01f);
    }
}

TEST_P(Machines, DrivenAtAParkedKinematicTruckTheyStopAtIt) {
    GameObject* machine = Stand();
    ASSERT_NE(machine, nullptr);
    auto* car = machine->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    // A parked truck's body: kinematic, standing clear of the ground, across the machine's way.
    GameObject* truck = GameObject::Create("ParkedTruck");
    // With the box below, the body spans 0.1 to 3.1 m in height and 6 m to each side, and its near
    // face is at z = 8.
    truck->transform()->SetPosition(Vector3(0, 1.6f, 9.0f));
    auto* body = truck->AddComponent<Rigidbody>();
    body->mass = 8000.0f;  // the mass it had as a dynamic body must not soften it
    body->isKinematic = true;
    auto* box = truck->AddComponent<BoxCollider>();
    box->size = Vector3(12, 3, 2);
    world.Simulate(1.0);
    car->StartEngine();
    Input::FeedKey("w", true);
    float deepest = 0.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        world.Step();
        // The deepest overlap of any step is kept, because a machine pushed back out afterwards
        // would show none at the end.
        deepest = std::max(deepest, Physics::Penetration(*box));
    }
    Input::FeedKey("w", false);
    EXPECT_LT(deepest, 0.08f) << "m into the parked truck";
    // Needed beside the overlap check: 9 is the truck's centre, and this tells a machine that
    // stopped from one that ended up past it.
    EXPECT_LT(machine->transform()->position().z, 9.0f) << "it stays on its side of the truck";
}

INSTANTIATE_TEST_SUITE_P(Prefabs, Machines, ::testing::ValuesIn(AllMachines()),
                         [](const ::testing::TestParamInfo<Machine>& info) {
                             return std::string(info.param.prefab);
                         });

}  // namespace
}  // namespace gw::test
