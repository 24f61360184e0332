/*
 * Camera selection and projection are checked on a screen of fixed size. The first tests create,
 * disable and destroy cameras and watch which one counts as the main one and how the list is
 * ordered. The others place a camera at an odd angle and send points to the screen and back, then
 * compare that path with the projection matrices. Screen points carry the depth along the view
 * axis as z, which is what makes the way back possible.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/register_render_types.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// The screen is set to 1280 x 720 for each test, so its centre is (640, 360) and the numbers below
// follow from that.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterRenderTypes();
        Input::SetScreenSize({1280.0f, 720.0f});
    }
    Camera* MakeCamera(const char* name, float depth) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    TestWorld world;
};

TEST_F(CameraTest, MainIsTheHighestDepthEnabledCameraOnAnActiveObject) {
    // With no camera in the world the result is null, so callers have to expect it.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = MakeCamera("low", -1.0f);
    Camera* high = MakeCamera("high", 5.0f);
    Camera* tie = MakeCamera("tie", 5.0f);
    EXPECT_EQ(Camera::main(), high) << "the earliest of equal depths";

    high->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tie);
    tie->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), low);
    // Going inactive does not remove a camera for good; once its object is active again it
    // competes by depth as before.
    tie->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tie);

    GameObject::DestroyImmediate(tie->gameObject());
    EXPECT_EQ(Camera::main(), low);
    std::vector<Camera*> all = Camera::allCameras();
    // The disabled camera still exists but is not listed, which leaves only the low one.
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(CameraTest, AllCamerasAreSortedByDepth) {
    Camera* a = MakeCamera("a", 2.0f);
    Camera* b = MakeCamera("b", -3.0f);
    Camera* c = MakeCamera("c", 0.0f);
    // The list runs from lowest to highest depth, -3, 0, 2, so the main camera's depth is found at
    // its end.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    Camera* cam = MakeCamera("cam", 0.0f);
    cam->fieldOfView = 50.0f;
    cam->transform()->SetPosition({3.0f, 8.0f, -12.0f});
    // Turning about two axes makes a mix-up of rotation order or axes show, which a camera looking
    // straight ahead would hide.
    cam->transform()->SetEulerAngles({25.0f, 30.0f, 0.0f});

    // The view axis lands on the screen centre, distance as z.
    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 20.0f;
    Vector3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-3f);

    // A point up and right of the axis shows up and right of the centre; one behind has z < 0.
    Vector3 offAxis = ahead + cam->transform()->right() * 2.0f + cam->transform()->up() * 1.0f;
    Vector3 s = cam->WorldToScreenPoint(offAxis);
    EXPECT_GT(s.x, 640.0f);
    EXPECT_GT(s.y, 360.0f);
    // This point lies one unit behind the camera; its negative z is how a caller can tell it is
    // not in view.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z, 0.0f);

    // The top edge of the screen is half the field of view above the axis.
    Vector3 top = cam->WorldToScreenPoint(cam->transform()->position() +
                                          cam->transform()->rotation() *
                                              Vector3(0.0f, std::tan(25.0f * Mathf::Deg2Rad), 1.0f));
    // The field of view is the full vertical angle, so the upper edge of a 50 degree view lies at
    // tan(25 degrees) for each unit of depth.
    EXPECT_NEAR(top.y, 720.0f, 1e-2f);

    // Back and forth through ScreenToWorldPoint and ScreenPointToRay.
    Vector3 world = cam->ScreenToWorldPoint(s);
    // The z of s still holds the depth, so the exact point comes back and not just its direction.
    EXPECT_NEAR(Vector3::Distance(world, offAxis), 0.0f, 1e-3f);
    Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
    // The ray is given only x and y, so the depth is lost and just the direction towards the point
    // can be compared.
    Vector3 toPoint = (offAxis - ray.origin).Normalized();
    EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.99999f);
    // The ray starts on the near plane and not at the camera's position.
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreenPoint) {
    Camera* cam = MakeCamera("cam", 0.0f);
    cam->transform()->SetPosition({-4.0f, 2.0f, 1.0f});
    cam->transform()->SetEulerAngles({10.0f, 200.0f, 0.0f});
    Vector3 p = cam->transform()->position() + cam->transform()->rotation() * Vector3(1.5f, -0.7f, 9.0f);
    Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
    Vector3 s = cam->WorldToScreenPoint(p);
    // Normalised coordinates run from -1 to 1, so adding 1 and multiplying by half the screen size
    // gives pixels: 0 becomes 640 across and 360 up.
    EXPECT_NEAR((ndc.x + 1.0f) * 640.0f, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 360.0f, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // The clip planes map to -1 and 1.
    Matrix4x4 proj = cam->projectionMatrix();
    // Camera space looks along positive z here, so the planes are entered as positive distances.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, cam->nearClipPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, cam->farClipPlane}).z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace gw::test
