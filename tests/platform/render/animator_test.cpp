/*
 * Animator clips are driven frame by frame and judged by what they do to the animated object:
 * alpha, scale, position or rotation. Each test adds clips to one Animator, starts them by name,
 * by a bool parameter or by enabling the object, then steps the world and reads the value back.
 * Frames last 1/60 s, so the step counts translate directly into clip time. End callbacks, error
 * logging and access through the type registry are covered along the way.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/render/register_render_types.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/register_ui_types.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Gives every test a fresh world with one object carrying an Animator. The world is a member, so
// it is built before the constructor body creates objects in it.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterUiTypes();
        RegisterRenderTypes();
        object = GameObject::Create("Panel");
        animator = object->AddComponent<Animator>();
    }
    // The clip is copied into the animator's list and a reference to that copy is returned, so
    // callers can set further fields. The reference holds only until the next clip is added, since
    // push_back may move the list.
    AnimationClip& AddClip(std::string name, AnimatedProperty property, Vector3 from, Vector3 to, float duration) {
        AnimationClip clip;
        clip.name = std::move(name);
        clip.property = property;
        clip.from = from;
        clip.to = to;
        clip.duration = duration;
        animator->clips.push_back(clip);
        return animator->clips.back();
    }
    TestWorld world;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ClipRunsItsDurationEndsExactlyAndCallsItsEndOnce) {
    auto* group = object->AddComponent<CanvasGroup>();
    int ends = 0;
    // Alpha is a single number, so only the x of the two vectors matters here.
    AddClip("FadeIn", AnimatedProperty::Alpha, {0, 0, 0}, {1, 0, 0}, 0.5f).onEnd.AddListener([&] { ++ends; });
    animator->Play("FadeIn");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the start value applies at once";

    world.Step(15);  // 0.25 s
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_TRUE(animator->IsPlaying("FadeIn"));
    EXPECT_EQ(ends, 0);

    world.Step(14);  // 29 frames: still short of 0.5 s
    EXPECT_EQ(ends, 0);
    // After 29 frames the clip is at 0.483 s and after 31 at 0.517 s. Frame 30 falls right on the
    // end, where rounding could decide either way, so it is not checked by itself.
    world.Step(2);
    EXPECT_EQ(ends, 1);
    // The last frame overshoots 0.5 s, yet the value must be the end value itself and not one
    // beyond it.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(animator->IsPlaying("FadeIn"));
    // Half a second of further frames shows that a finished clip does not call its end again.
    world.Step(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndCallsItsEndEveryRound) {
    int ends = 0;
    AddClip("Pulse", AnimatedProperty::Scale, {1, 1, 1}, {2, 2, 2}, 0.25f).loop = true;
    animator->clips.back().onEnd.AddListener([&] { ++ends; });
    animator->Play("Pulse");
    world.Simulate(1.0);
    // One second holds four rounds of 0.25 s, but the fourth end falls on the very last frame and
    // may slip past it through rounding, so three is accepted too.
    EXPECT_GE(ends, 3);
    EXPECT_LE(ends, 4);
    EXPECT_TRUE(animator->IsPlaying("Pulse"));
    EXPECT_LT(animator->ClipTime("Pulse"), 0.25f);
    float s = object->transform()->localScale().x;
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 2.0f);
}

TEST_F(AnimatorTest, ScaledTimeStopsClipsUnlessTheAnimatorUsesRealTime) {
    AddClip("Slide", AnimatedProperty::Position, {0, 0, 0}, {10, 0, 0}, 1.0f);
    // With a time scale of 0 scaled frames last no time, so the clip is playing but does not
    // advance.
    Time::timeScale = 0.0f;
    animator->Play("Slide");
    world.Step(30);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 0.0f);
    animator->useUnscaledTime = true;
    // Only the frames after the switch count: 30 frames are 0.5 s of a 1 s clip, hence 5 of the 10
    // units.
    world.Step(30);
    EXPECT_NEAR(object->transform()->localPosition().x, 5.0f, 0.2f);
}

// A clip with a trigger starts when its parameter changes from false to true. Setting true again
// while it already is true does nothing, and dropping it to false first arms it again.
TEST_F(AnimatorTest, BoolParametersTriggerClipsOnTheRisingEdge) {
    AddClip("Flash", AnimatedProperty::Scale, {3, 3, 3}, {1, 1, 1}, 0.2f).trigger = "hit";
    EXPECT_FALSE(animator->GetBool("hit"));
    animator->SetBool("hit", true);
    EXPECT_TRUE(animator->GetBool("hit"));
    EXPECT_TRUE(animator->IsPlaying("Flash"));
    // 20 frames are 0.33 s, enough for the 0.2 s clip to finish while the parameter stays true.
    world.Step(20);
    EXPECT_FALSE(animator->IsPlaying("Flash"));
    animator->SetBool("hit", true);  // already true: no new start
    EXPECT_FALSE(animator->IsPlaying("Flash"));
    animator->SetBool("hit", false);
    animator->SetBool("hit", true);
    EXPECT_TRUE(animator->IsPlaying("Flash"));
}

TEST_F(AnimatorTest, AWhileTriggerSwingTurnsAChildOutAndBackAndRestsWhenItsParameterFalls) {
    GameObject* leg = GameObject::Create("Leg");
    leg->transform()->SetParent(object->transform(), false);
    // This reference is used to the end of the test, which is sound only because no other clip is
    // added after it.
    AnimationClip& walk = AddClip("Walk", AnimatedProperty::Rotation, {0, 0, 0}, {30, 0, 0}, 1.0f);
    walk.target = "Leg";
    walk.swing = true;
    walk.loop = true;
    walk.trigger = "Walking";
    walk.whileTrigger = true;
    // Euler angles may come back as 0 to 360, so a pitch of -30 reads as 330 and is folded back by
    // taking off 360.
    auto pitch = [&] {  // signed local pitch, degrees
        float x = leg->transform()->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    };
    animator->SetBool("Walking", true);
    // A swing goes from rest to the full angle, back through rest to the opposite angle and home
    // again within one duration. At 15 of 60 frames it is at +30 degrees, at 45 frames at -30.
    world.Step(15);  // a quarter round: fully forward
    EXPECT_NEAR(pitch(), 30.0f, 1.5f);
    EXPECT_NEAR(object->transform()->localEulerAngles().x, 0.0f, 1e-4f);  // the animator's own object stays
    world.Step(30);                                                       // three quarters: the mirror image
    EXPECT_NEAR(pitch(), -30.0f, 1.5f);
    world.Step(60);  // loops on while the parameter holds
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    animator->SetBool("Walking", false);
    EXPECT_FALSE(animator->IsPlaying("Walk"));
    // No frame runs between clearing the parameter and this check, so the return to rest happens
    // inside SetBool.
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f);

    // A clip without whileTrigger plays on after its parameter falls; a missing target is named.
    walk.whileTrigger = false;
    animator->SetBool("Walking", true);
    animator->SetBool("Walking", false);
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    Log::SetEcho(false);
    walk.target = "Arm";
    animator->Play("Walk");
    Log::SetEcho(true);
    EXPECT_TRUE(Log::Contains("clip \"Walk\" has no object \"Arm\""));
}

TEST_F(AnimatorTest, PlayOnEnableRestartsAndDisablingStops) {
    // The animator was already enabled when the clip was added, so the object has to go off and on
    // before playOnEnable can act.
    AddClip("Intro", AnimatedProperty::Scale, {0, 0, 0}, {1, 1, 1}, 1.0f).playOnEnable = true;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsPlaying("Intro"));
    world.Step(30);
    object->SetActive(false);
    EXPECT_FALSE(animator->IsPlaying("Intro"));
    object->SetActive(true);
    // The clip had reached 0.5 s before the object went off; enabling starts it over and does not
    // resume it.
    EXPECT_FLOAT_EQ(animator->ClipTime("Intro"), 0.0f);
}

TEST_F(AnimatorTest, EndCallMayPlayTheNextClipAndUnknownNamesAreLogged) {
    AddClip("A", AnimatedProperty::Scale, {1, 1, 1}, {2, 2, 2}, 0.1f);
    AddClip("B", AnimatedProperty::Scale, {2, 2, 2}, {4, 4, 4}, 0.1f);
    // The clip is reached by index because adding B may have moved A, which would leave an earlier
    // reference dangling.
    animator->clips[0].onEnd.AddListener([this] { animator->Play("B"); });
    animator->Play("A");
    // Seven frames are 0.117 s, just past A's 0.1 s. A's end callback starts B while the animator
    // is still updating, so its clip handling has to cope with being called back.
    world.Step(7);
    EXPECT_TRUE(animator->IsPlaying("B"));
    world.Step(7);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 4.0f);

    Log::SetEcho(false);
    animator->Play("Missing");
    EXPECT_TRUE(Log::Contains("Animator has no clip \"Missing\""));
}

TEST_F(AnimatorTest, RegisteredMethodsAndClipRecordsWorkByName) {
    const TypeInfo* type = TypeRegistry::Get().Find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldInfo* clips = type->FindField("clips");
    ASSERT_NE(clips, nullptr);
    // The record carries the property as a number; 1 has to arrive as Scale, which is checked
    // below.
    ValueRecord clip{{"name", std::string("Grow")}, {"property", 1}, {"to", Vector3(2, 2, 2)},
                     {"duration", 0.5f}, {"trigger", std::string("big")}};
    ASSERT_TRUE(clips->set(animator, ValueArray{Value(clip)}));
    ASSERT_EQ(animator->clips.size(), 1u);
    EXPECT_EQ(animator->clips[0].property, AnimatedProperty::Scale);
    // The method takes the parameter name as its argument. That the clip starts also proves the
    // record's trigger field was taken over.
    ASSERT_TRUE(type->FindMethod("SetBoolTrue")->invoke(animator, std::string("big")));
    EXPECT_TRUE(animator->IsPlaying("Grow"));
    ASSERT_TRUE(type->FindMethod("Stop")->invoke(animator, {}));
    EXPECT_FALSE(animator->IsPlaying("Grow"));
}

}  // namespace
}  // namespace gw::test
