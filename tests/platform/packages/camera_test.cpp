/*
 * Steps a simulated world frame by frame and checks where the follow cameras, the camera shake and
 * the tween leave their transforms. The camera tests build ground, obstacles and a target, let the
 * camera component move during world steps, then compare its position with the distances and
 * heights set on it. Properties that must hold throughout, such as a clear view, are asserted
 * inside the frame loops, while settled positions are checked after them. The curve test calls the
 * tween's functions directly, without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/packages/camera_shake.h"
#include "platform/packages/package_support.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/tween.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/store/settings_store.h"

namespace gw::test {
namespace {

using Cameras = PackageFixture;

TEST_F(Cameras, TheFollowCameraTrailsItsTargetAndNeverGoesBelowTheTerrain) {
    // Ground rising steeply behind the target (towards -Z): the place 8 m behind and 3.5 m up is
    // inside the hill.
    Ground({-50, 0, -50}, {100, 60, 100}, {0, -0.6f}, 30.0f);
    GameObject* target = GameObject::Create("Target");
    // The slope is -0.6 along z, so the ground 8 m behind lies 0.6 * 8 = 4.8 m above the ground
    // under the target. The wanted place is only 0.5 + 3.5 = 4 m above that ground, so it lies 0.8
    // m under the surface and must be lifted.
    target->transform()->SetPosition({0, GroundAt(0, 10) + 0.5f, 10});
    GameObject* cam = GameObject::Create("Camera");
    auto* follow = cam->AddComponent<VehicleFollowCamera>();
    follow->target = target->transform();
    world.Step();
    Vector3 p = cam->transform()->position();
    // One step is enough: the camera starts at its place instead of easing there. Its z is 10 - 8
    // = 2, so the lift out of the hill changes the height and not the distance behind.
    EXPECT_NEAR(p.z, 2.0f, 0.01f);
    EXPECT_GE(p.y, GroundAt(p.x, p.z) + follow->groundClearance - 1e-3f);
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), Vector3::forward()), 0.5f);

    // The target drives off along +X and turns: the camera eases after it, always above ground.
    float lag = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Transform* t = target->transform();
        Vector3 q = t->position() + Vector3(0.15f, 0, 0);
        q.y = GroundAt(q.x, q.z) + 0.5f;
        t->SetPositionAndRotation(q, Quaternion::Euler(0, 90, 0));
        world.Step();
        Vector3 c = cam->transform()->position();
        ASSERT_GE(c.y, GroundAt(c.x, c.z) + follow->groundClearance - 1e-3f) << "frame " << i;
        // The target turned by 90 degrees on the first frame, which swings the wanted place from 8
        // m along -Z to 8 m along -X, about 11.3 m away. Measuring after six frames catches the
        // camera while it is still easing across.
        if (i == 5) lag = Vector3::Distance(c, follow->DesiredPosition());
    }
    EXPECT_GT(lag, 1.0f);  // smooth, not glued
    world.Simulate(2.0);   // the target stops: the camera catches up
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), follow->DesiredPosition()), 0.5f);

    // Per-machine settings on the target win over the camera's own.
    auto* config = target->AddComponent<VehicleCameraConfig>();
    config->distance = 3.0f;
    config->height = 1.0f;
    // DesiredPosition picks up the new config without a world step. Distance is horizontal and
    // height vertical, so the straight line to the target is sqrt(9 + 1), about 3.16 m.
    Vector3 want = follow->DesiredPosition();
    EXPECT_NEAR(Vector3::Distance(want, target->transform()->position()), std::sqrt(3.0f * 3.0f + 1.0f),
                0.01f);
}

TEST_F(Cameras, TheDriverFigureIsShownUpToLevelFive) {
    // The first row stores no level at all and expects the figure to be shown; 5 and 6 sit on
    // either side of the limit.
    const struct {
        bool stored;
        int level;
        bool shown;
    } cases[] = {{false, 0, true}, {true, 5, true}, {true, 6, false}, {true, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("SelectedLevel", c.level);
        world.engine.BeginBuild();
        GameObject* machine = GameObject::Create("Excavator");
        GameObject* driver = GameObject::Create("Driver", machine->transform());
        // The figure starts hidden, so the shown cases pass only if the config switches it on. It
        // is assigned before WakeTree, so the reference is in place when the machine wakes.
        driver->SetActive(false);
        machine->AddComponent<VehicleCameraConfig>()->driverFigure = driver;
        world.engine.EndBuild();
        world.engine.WakeTree(machine);
        EXPECT_EQ(driver->activeSelf(), c.shown);
    }
}

TEST_F(Cameras, SmoothFollowSettlesBehindAndAboveItsTarget) {
    GameObject* target = GameObject::Create("Character");
    target->transform()->SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 90, 0));
    GameObject* cam = GameObject::Create("Camera");
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = target->transform();
    world.Simulate(5.0);
    Vector3 p = cam->transform()->position();
    // A yaw of 90 degrees faces the target along +X, so behind it means a smaller x with z
    // unchanged.
    EXPECT_NEAR(p.x, 5.0f - follow->distance, 0.05f);
    EXPECT_NEAR(p.z, 5.0f, 0.05f);
    EXPECT_NEAR(p.y, follow->height, 0.05f);
    Vector3 toTarget = (target->transform()->position() - p).Normalized();
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toTarget), 0.999f);
}

TEST_F(Cameras, AShakeFadesInAndOutAndLeavesTheCameraWhereItWas) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 0));
    auto* shake = cam->AddComponent<CameraShake>();
    shake->ShakeOnce(2.0f, 10.0f, 0.5f, 1.0f);
    float moved = 0.0f;
    float strengthAtPeak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        // The largest offset is kept because a shake can pass close to its resting place on any
        // single frame.
        moved = std::max(moved, Vector3::Distance(cam->transform()->position(), {1, 2, 3}));
        // With steps of 1/60 s, the thirtieth step ends the 0.5 s fade in, where the strength
        // should reach the full 2.0.
        if (i == 29) strengthAtPeak = shake->CurrentStrength();
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_NEAR(strengthAtPeak, 2.0f, 0.1f);
    world.Simulate(1.1);
    EXPECT_FALSE(shake->IsShaking());
    world.Step();
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), {1, 2, 3}), 1e-4f);
    EXPECT_LT(Quaternion::Angle(cam->transform()->rotation(), Quaternion::Euler(10, 20, 0)), 0.01f);
}

/// What stands between a camera and the point it watches, its target's own colliders not counted.
bool ViewBlocked(const Vector3& focus, const Vector3& camera, const Transform* target) {
    const Vector3 line = camera - focus;
    // All hits are examined, not just the nearest, because the target's own arm may be hit first
    // and would hide a real obstacle beyond it.
    for (const RaycastHit& hit : Physics::RaycastAll(focus, line.Normalized(), line.Magnitude())) {
        if (!hit.collider->transform()->IsChildOf(target)) return true;
    }
    return false;
}

TEST_F(Cameras, BothFollowCamerasStayInFrontOfWhatStandsBetweenThemAndTheirTarget) {
    enum class Obstacle { Wall, LowWall, Ramp, Hill };
    enum class Kind { Vehicle, Smooth };
    const struct {
        const char* name;
        Obstacle obstacle;
        Kind kind;
    } cases[] = {{"wall, vehicle camera", Obstacle::Wall, Kind::Vehicle},
                 {"low wall, vehicle camera", Obstacle::LowWall, Kind::Vehicle},
                 {"low wall, smooth follow", Obstacle::LowWall, Kind::Smooth},
                 {"ramp, vehicle camera", Obstacle::Ramp, Kind::Vehicle},
                 {"hill, vehicle camera", Obstacle::Hill, Kind::Vehicle},
                 {"wall, smooth follow", Obstacle::Wall, Kind::Smooth},
                 {"ramp, smooth follow", Obstacle::Ramp, Kind::Smooth},
                 {"hill, smooth follow", Obstacle::Hill, Kind::Smooth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Terrain* ground = Ground({-50, 0, -50}, {100, 20, 100});
        GameObject* obstacle = nullptr;
        switch (c.obstacle) {
            case Obstacle::Wall:  // across the view 4 m behind the target, too high to look over
                obstacle = Box("Wall", {0, 3, -4}, {12, 6, 0.4f});
                break;
            // The wall stands halfway between the target and the wanted place 8 m back, so the
            // line of view crosses it at the mean of the focus and camera heights. Seeing over 4 m
            // therefore needs those two to average more than 4, which a modest climb achieves; the
            // 6 m wall would need a far higher one.
            case Obstacle::LowWall:  // the same, low enough to look over from a little higher
                obstacle = Box("Wall", {0, 2, -4}, {12, 4, 0.4f});
                break;
            case Obstacle::Ramp:  // a slab sloping up over the place the camera wants
                obstacle = Box("Ramp", {0, 2.6f, -9}, {8, 0.6f, 14});
                obstacle->transform()->SetRotation(Quaternion::Euler(-14, 0, 0));
                break;
            case Obstacle::Hill: {  // a ridge of ground 6 m high across the view at z = -4
                TerrainData* data = ground->terrainData.get();
                const int n = data->heightmapResolution();
                std::vector<float> heights(static_cast<std::size_t>(n) * n);
                for (int z = 0; z < n; ++z) {
                    const float wz = -50.0f + 100.0f * z / (n - 1);
                    // SetHeights takes fractions of the terrain's height, hence the division by
                    // the 20 m passed to Ground. At z = -4 the value is 6 / 20 = 0.3, and 2 m to
                    // either side the ridge has dropped to about 0.8 m.
                    const float h = 6.0f * std::exp(-(wz + 4.0f) * (wz + 4.0f) / 2.0f) / 20.0f;
                    for (int x = 0; x < n; ++x) heights[static_cast<std::size_t>(z) * n + x] = h;
                }
                data->SetHeights(0, 0, n, n, heights.data());
                break;
            }
        }
        // The target: a machine (a body) or a walker (static colliders) with an arm reaching back into
        // the line of view.
        GameObject* target =
            Box("Machine", {0, 1, 0}, {2, 1.5f, 4}, c.kind == Kind::Vehicle ? Body::Kinematic : Body::None);
        // A camera that mistook this arm for an obstacle would stay too close, and the check of
        // the free distance at the end would fail.
        Box("Arm", {0, 2.6f, -2.5f}, {0.5f, 0.8f, 1.5f}, Body::None, false, target->transform());
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 5, -20});
        Vector3 focus;
        float free = 0.0f;  // the distance it keeps with nothing in the way
        float wantedHeight = 0.0f;
        if (c.kind == Kind::Vehicle) {
            auto* follow = cam->AddComponent<VehicleFollowCamera>();
            follow->target = target->transform();
            // Computed once, which holds because nothing moves the target during a case.
            focus = target->transform()->position() + Vector3::up() * follow->lookAtHeight;
            free =
                std::sqrt(follow->distance * follow->distance +
                          (follow->height - follow->lookAtHeight) * (follow->height - follow->lookAtHeight));
            wantedHeight = 1.0f + follow->height;
        } else {
            auto* follow = cam->AddComponent<SmoothFollow>();
            follow->target = target->transform();
            follow->distance = 8.0f;
            follow->height = 3.5f;
            focus = target->transform()->position() + Vector3::up() * follow->focusHeight;
            // The 64 is the square of the distance of 8 set above; the other term is the height of
            // the camera over the focus point, not over the target's origin.
            free = std::sqrt(64.0f + (3.5f - follow->focusHeight) * (3.5f - follow->focusHeight));
            wantedHeight = 1.0f + follow->height;
        }
        // Every frame on the way in, not only at the end, the view is clear and the camera above ground.
        for (int i = 0; i < 240; ++i) {
            world.Step();
            const Vector3 p = cam->transform()->position();
            ASSERT_FALSE(ViewBlocked(focus, p, target->transform()))
                << "frame " << i << " at " << p.x << ", " << p.y << ", " << p.z;
            ASSERT_GE(p.y, GroundAt(p.x, p.z) + 0.5f - 1e-3f) << "frame " << i;
        }
        const Vector3 p = cam->transform()->position();
        if (c.obstacle == Obstacle::LowWall) {  // it rose to look over, keeping its distance
            EXPECT_NEAR(-p.z, 8.0f, 0.3f);
            EXPECT_GT(p.y, wantedHeight + 1.0f);
        } else {  // it came in
            EXPECT_LT(Vector3::Distance(p, focus), free - 1.0f);
        }
        if (c.obstacle == Obstacle::Wall) {
            // The wall is 0.4 m thick around z = -4, so its near face is at -3.8 and the camera
            // has to be on the target's side of it.
            EXPECT_GT(p.z, -4.0f + 0.2f);
        }

        // The obstacle goes: the camera eases back out, without a jump.
        if (obstacle) {
            obstacle->SetActive(false);
            float largestStep = 0.0f;
            Vector3 last = p;
            for (int i = 0; i < 300; ++i) {
                world.Step();
                largestStep = std::max(largestStep, Vector3::Distance(last, cam->transform()->position()));
                last = cam->transform()->position();
            }
            EXPECT_LT(largestStep, 0.5f);
            EXPECT_NEAR(Vector3::Distance(last, focus), free, 0.3f);
            EXPECT_NEAR(last.y, wantedHeight, 0.3f);
            Object::DestroyImmediate(obstacle);
        }
        // The next case builds at the same coordinates, and GroundAt reads the active terrain, so
        // this scene has to be gone at once for the rays and heights to belong to the new one.
        Object::DestroyImmediate(cam);
        Object::DestroyImmediate(target);
        Object::DestroyImmediate(ground->gameObject());
    }
}

TEST(TweenCurve, EaseInOutCubicAndPingPongPhases) {
    EXPECT_FLOAT_EQ(Tween::EaseInOutCubic(0.0f), 0.0f);
    // The first half follows 4t³, so 0.25 gives 4 * 0.015625 = 0.0625, and the second half mirrors
    // it: 1 - 0.0625 = 0.9375 at 0.75.
    EXPECT_FLOAT_EQ(Tween::EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(Tween::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Tween::EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(Tween::EaseInOutCubic(1.0f), 1.0f);
    // 3 s at 2 s a leg is 1.5 legs, so half of the way back is left. 4.5 s is 2.25 legs, a quarter
    // into the next way out, and without a loop the phase stops at 1.
    EXPECT_FLOAT_EQ(Tween::Phase(3.0f, 2.0f, TweenLoop::PingPong), 0.5f);  // on the way back
    EXPECT_FLOAT_EQ(Tween::Phase(4.5f, 2.0f, TweenLoop::PingPong), 0.25f);
    EXPECT_FLOAT_EQ(Tween::Phase(3.0f, 2.0f, TweenLoop::Loop), 0.5f);
    EXPECT_FLOAT_EQ(Tween::Phase(3.0f, 2.0f, TweenLoop::None), 1.0f);
}

TEST_F(Cameras, ATweenTurnsToItsAnglesAndBackForever) {
    GameObject* flap = GameObject::Create("Flap");
    flap->transform()->SetLocalEulerAngles({0, 0, 0});
    TweenArgs args;
    args.rotation = {0, 0, 40};
    args.time = 1.0f;
    args.loopType = TweenLoop::PingPong;
    Tween::RotateTo(*flap, args);
    // DeltaAngle gives a signed difference, so an angle read as 359.9 near the rest pose counts as
    // -0.1 and not as a large turn.
    auto z = [&] { return Mathf::DeltaAngle(0.0f, flap->transform()->localEulerAngles().z); };
    world.Simulate(0.25);
    EXPECT_NEAR(z(), 40.0f * 0.0625f, 0.6f);  // slow start
    world.Simulate(0.75);
    EXPECT_NEAR(z(), 40.0f, 0.1f);
    world.Simulate(1.0);
    EXPECT_NEAR(z(), 0.0f, 0.1f);  // and back
    // 12.5 s have now passed: six full trips of 2 s and half of a way out, where the curve gives
    // 0.5 * 40 = 20 degrees.
    world.Simulate(10.5);
    EXPECT_NEAR(z(), 20.0f, 0.6f);  // still going, half way
    EXPECT_TRUE(flap->GetComponent<Tween>()->IsRunning());
}

}  // namespace
}  // namespace gw::test
