#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace gw::test {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

struct EulerCase {
    Vector3 in;
    Vector3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ReadsEachAngleInZeroTo360WithXInMinus90To90First) {
    const EulerCase& c = GetParam();
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_TRUE(Near(e, c.readBack, 0.02f));
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
    // Whatever the angles read back as, they are the same rotation.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(c.in)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{-10, 0, 0}, {350, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{0, 0, -45}, {0, 0, 315}}, EulerCase{{0, 370, 0}, {0, 10, 0}},
                      // x beyond 90 reads back as 180 - x with y and z turned half way round.
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{200, 30, 0}, {340, 210, 180}},
                      EulerCase{{45, 90, 60}, {45, 90, 60}}, EulerCase{{300, 10, 350}, {300, 10, 350}}));

TEST(Rotation, EulerOrderIsZThenXThenY) {
    // About Z first: +X turns to +Y; then about X by 90: +Y turns to +Z; then about Y by 90: +Z to +X.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    EXPECT_TRUE(Near(q * Vector3::right(), Vector3::right()));
    // Left-handed: a positive turn about Y takes forward (+Z) to right (+X).
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    // A positive turn about X pitches forward down.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}));
}

TEST(TransformHierarchy, WorldAndLocalPosesAgree) {
    TestWorld world;
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child->position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->forward(), {1, 0, 0}));
    child->SetPosition({10, 4, 0});
    EXPECT_TRUE(Near(child->localPosition(), {0, 2, 0}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3}));

    // Re-parenting keeps the world pose unless told otherwise.
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({0, 5, 0});
    child->SetParent(other);
    EXPECT_TRUE(Near(child->position(), {10, 4, 0}));
    EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 2}));
    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->localPosition(), {10, -1, 0}));
    EXPECT_EQ(parent->GetChild(0), child);
    // A parent cannot become its own child's child.
    Log::SetEcho(false);
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);

    Transform* mover = GameObject::Create("mover")->transform();
    mover->SetEulerAngles({0, 90, 0});
    mover->Translate({0, 0, 2});  // along its own forward
    EXPECT_TRUE(Near(mover->position(), {2, 0, 0}));
    mover->Rotate({0, 90, 0});
    EXPECT_TRUE(Near(mover->eulerAngles(), {0, 180, 0}, 0.01f));
    mover->LookAt(Vector3{2, 0, 5});
    EXPECT_TRUE(Near(mover->forward(), {0, 0, 1}));
}

TEST(MathHelpers, ClampedLerpRepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(Near(half.EulerAngles(), {0, 45, 0}, 0.01f));
}

}  // namespace
}  // namespace gw::test
