#include "training/scene_helpers.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// "E" gets into a machine and shows the "E" button that gets out again: one press must do the
// first and not also the second.
TEST(ButtonKey, APressWorksOnlyTheButtonsThatWereShownBeforeIt) {
    TestWorld world;
    int entered = 0;
    int left = 0;
    // The shown button comes after the one that shows it, so it is updated later in the same frame.
    GameObject* exit = nullptr;
    GameObject* enter = GameObject::Create("EnterButton");
    enter->AddComponent<Button>()->onClick.AddListener([&] {
        ++entered;
        exit->SetActive(true);
    });
    enter->AddComponent<ButtonKey>()->key = "e";
    exit = GameObject::Create("ExitButton");
    exit->AddComponent<Button>()->onClick.AddListener([&] {
        ++left;
        exit->SetActive(false);
    });
    exit->AddComponent<ButtonKey>()->key = "e";
    world.Step(2);  // both started, as buttons of a scene are
    exit->SetActive(false);
    world.Step();

    world.Key("e");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(exit->activeSelf());

    enter->SetActive(false);
    world.Step();
    world.Key("e");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace gw::test
