#include "platform/io/file_scene_source.h"
#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

/// The UITest scene as the game loads it: every widget wired by its registered names.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTestTypes();
        Input::Reset();
        Input::SetScreenSize({1280, 720});
        world.engine.SetSceneSource(std::make_shared<FileSceneSource>(GW_TEST_ASSETS_DIR));
        ASSERT_TRUE(world.engine.LoadSceneNow("UITest"));
        world.Step();
        events = EventSystem::current.Get();
        ASSERT_NE(events, nullptr);
    }
    GameObject* At(const char* path) {
        GameObject* go = world.engine.FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    ClickStatus Probe(const char* path) { return EventSystem::ProbeClick(At(path)).status; }
    /// As the `click` script command: down on the centre, up on the next frame.
    void Click(const char* path) {
        ClickProbe probe = EventSystem::ProbeClick(At(path));
        ASSERT_EQ(probe.status, ClickStatus::Clickable) << probe.message;
        Input::FeedPointerPosition(probe.screenPoint);
        Input::FeedPointerButton(0, true);
        world.Step();
        Input::FeedPointerButton(0, false);
        world.Step();
    }
    std::string Status() { return At("/Canvas/Status")->GetComponent<Text>()->text; }

    TestWorld world;
    EventSystem* events = nullptr;
};

TEST_F(UiScene, LoadsWithEveryWidgetWired) {
    EXPECT_EQ(Probe("/Canvas/PlayButton"), ClickStatus::Clickable) << "the ghost overlay lets clicks through";
    EXPECT_EQ(Probe("/Canvas/LockedButton"), ClickStatus::NotInteractable);
    EXPECT_EQ(Probe("/Canvas/CoveredButton"), ClickStatus::Covered);
    EXPECT_EQ(Probe("/Canvas/LockedGroup/GroupedButton"), ClickStatus::NotInteractable);
    EXPECT_EQ(Probe("/Canvas/FadedGroup/FadedButton"), ClickStatus::Clickable);

    Click("/Canvas/PlayButton");
    EXPECT_EQ(Status(), "Play pressed");
    Click("/Canvas/FadedGroup/FadedButton");
    EXPECT_EQ(Status(), "Faded pressed");

    // The toggle drives the play button's interactable flag with its new state.
    Click("/Canvas/SoundToggle");
    EXPECT_EQ(Probe("/Canvas/PlayButton"), ClickStatus::NotInteractable);
    Click("/Canvas/SoundToggle");
    EXPECT_EQ(Probe("/Canvas/PlayButton"), ClickStatus::Clickable);

    // The slider drives the meter's fill with its new value.
    Image* meter = At("/Canvas/VolumeMeter")->GetComponent<Image>();
    Input::FeedPointerPosition({40 + 400 * 0.8f, 355});
    Input::FeedPointerButton(0, true);
    world.Step();
    Input::FeedPointerButton(0, false);
    world.Step();
    EXPECT_NEAR(meter->fillAmount, 0.8f, 1e-4f);

    Dropdown* quality = At("/Canvas/QualityDropdown")->GetComponent<Dropdown>();
    EXPECT_EQ(At("/Canvas/QualityDropdown/Caption")->GetComponent<Text>()->text, "Medium");
    Click("/Canvas/QualityDropdown");
    Click("/Canvas/DropdownList/Items/Item2");
    EXPECT_EQ(quality->value, 2);
    EXPECT_EQ(Status(), "Quality changed");

    // The layout row places the third icon after two 60-unit icons and their spacing.
    ExpectRect(At("/Canvas/IconRow/Star")->GetComponent<RectTransform>()->GetScreenRect(),
               {194, 130, 60, 60});

    OnScreenJoystick* stick = At("/Canvas/Joystick")->GetComponent<OnScreenJoystick>();
    Input::FeedKey("d", true);
    world.Step();
    EXPECT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

}  // namespace
}  // namespace gw::test
