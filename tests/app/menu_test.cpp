/*
 * Runs the menu's components in a simulated world and checks what they show, store and play:
 * buttons and links, sound, quality and volume settings, colour theme, rotating tips and pictures,
 * tutorial and small animations. A test builds its objects in code or loads a scene, sets fields,
 * steps the world once so that the components start, then drives them by calls, clicks or
 * simulated seconds. The preference store, the audio mixer, the quality level and several counters
 * are shared static state, so a value written by one component is read back by another, or by a
 * second copy standing for the next visit. Fields a component reads at its start have to be set
 * before that first step.
 */
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_test_support.h"
#include "app/background_music_volume.h"
#include "app/brix_application.h"
#include "app/canvas_fade.h"
#include "app/effects_volume.h"
#include "app/key_board_hnadler.h"
#include "app/main_menu_buttons.h"
#include "app/main_menu_controller.h"
#include "app/quality_settings_drop_down.h"
#include "app/random_help.h"
#include "app/random_object_enabler.h"
#include "app/screen_message.h"
#include "app/set_state.h"
#include "app/slider_value_text.h"
#include "app/theme_choice.h"
#include "app/tutorial_manager.h"
#include "app/ui_color_apply.h"
#include "app/ui_color_selector.h"
#include "app/ui_slide_in.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/random.h"
#include "platform/net/open_url.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"

namespace gw::test {
namespace {

/// The menu's components built in code on the real store, mixer and quality levels, which start
/// each test as on a fresh install.
class Menu : public AppWorld {
protected:
    // The mixer, the quality level and the visit counter are static and outlive a test, so they
    // are put back by hand; otherwise a test would begin with what the one before it left.
    void SetUp() override {
        AppWorld::SetUp();
        AudioMixer::Default().Reset();
        QualitySettings::SetQualityLevel(0);
        BRIXApplication::MainMenuDisplayCount = 0;
    }
    // The mixer and the quality level are put back here as well, so tests of other fixtures in the
    // same program do not inherit them.
    void TearDown() override {
        AudioMixer::Default().Reset();
        QualitySettings::SetQualityLevel(0);
        AppWorld::TearDown();
    }

    // Without a parent the object becomes a root of the world, which is how components find it by
    // name or path in these tests.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    // The starting 123 dB is a value no test expects, so a parameter the mixer does not know
    // cannot pass for a real reading such as 0 dB.
    float Mixer(std::string_view parameter) const {
        float db = 123.0f;
        EXPECT_TRUE(AudioMixer::Default().GetFloat(parameter, db)) << parameter;
        return db;
    }
};

// --- main menu ---------------------------------------------------------------------------------

TEST_F(Menu, RateUsShowsOnTheSecondFourthSeventhAndTenthVisitOfARunOnceThreeLevelsAreFinished) {
    const std::set<int> shownOn{2, 4, 7, 10};
    // Two and three finished levels lie on either side of the threshold: with 2 the dialogue stays
    // hidden on all eleven visits, with 3 it shows on four of them.
    for (const int finished : {2, 3}) {
        Prefs::SetInt("CompletedLevelsCount", finished);
        // Zero starts a new run inside the same test, so the second round counts its visits from 1
        // again.
        BRIXApplication::MainMenuDisplayCount = 0;
        // Eleven visits go one past the last listed one, which shows that the dialogue does not
        // come back after the tenth.
        for (int visit = 1; visit <= 11; ++visit) {
            GameObject* dialogue = Make("RateUsDialogue");
            auto* buttons = Make("Menu")->AddComponent<MainMenuButtons>();
            world.Step();
            EXPECT_EQ(buttons->RateusDialogue.Get(), dialogue) << "found by name";
            EXPECT_EQ(dialogue->activeSelf(), finished >= 3 && shownOn.count(visit) == 1)
                << "visit " << visit << ", " << finished << " levels finished";
            EXPECT_EQ(BRIXApplication::MainMenuDisplayCount, visit);
            // Closing is called on visits with a hidden dialogue too, where it has to leave it
            // hidden.
            buttons->CloseRateUs();
            EXPECT_FALSE(dialogue->activeSelf());
            // The buttons find their dialogue by name, so the old one must be gone before the next
            // visit makes another of that name; the step lets the destruction take effect.
            Object::Destroy(dialogue);
            Object::Destroy(buttons->gameObject());
            world.Step();
        }
    }
}

TEST_F(Menu, RateUsDialogueOfTheSceneComesOnTheSecondVisitAndLeavesTheMenuUsable) {
    Prefs::SetInt("CompletedLevelsCount", 3);
    // The first load is visit 1, which is not in the list; the second load below makes it visit 2,
    // and the counter lives on between the two because it is static.
    Load("MainMenu");
    EXPECT_FALSE(At("/Canvas/RateUsDialogue")->activeSelf());
    Load("MainMenu");
    EXPECT_TRUE(At("/Canvas/RateUsDialogue")->activeSelf());
    // Probing asks whether a click would land without making it, so the dialogue is still open
    // while the buttons around it are tried.
    for (const char* path : {"/Canvas/StartButton", "/Canvas/StoreButton", "/Canvas/ProductsButton",
                             "/Canvas/SettingsButton", "/Canvas/PlayerName/EditButton"})
        EXPECT_EQ(Probe(path), ClickStatus::Clickable) << path;
    Click("/Canvas/RateUsDialogue/LaterButton");
    EXPECT_FALSE(At("/Canvas/RateUsDialogue")->activeSelf());
}

/// Points the address opener at a script that writes each address it is given to a file.
class MenuLinks : public Menu {
protected:
    void SetUp() override {
        Menu::SetUp();
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "gw_menu_links_XXXXXX").string();
        // mkdtemp writes the real folder name over the six X characters in place, so it needs the
        // string's own writable buffer and the name is read from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const auto recorder = folder / "opener";
        // The script writes to one file and then renames it within the same folder. The rename
        // happens in one go, so a reader that sees "opened" finds the whole address in it and not
        // a half-written line.
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << (folder / "part").string()
                                << "' && mv '" << (folder / "part").string() << "' '"
                                << (folder / "opened").string() << "'\n";
        // A freshly written file has no execute permission, and without it the script could not be
        // started as a program.
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        SetUrlOpenerProgram(recorder.string());
    }
    void TearDown() override {
        SetUrlOpenerProgram("");
        std::error_code ec;
        // The overload with an error code reports a failed removal through that code instead of
        // throwing out of TearDown, so the base class still gets to clean up.
        std::filesystem::remove_all(folder, ec);
        Menu::TearDown();
    }
    /// The address the opener got for the next call (waiting up to `waitMs`), "" when none came.
    std::string Opened(int waitMs = 5000) {
        // The opener is a separate process that may finish after the click has returned, so the
        // file is polled for every 10 ms: 5000 ms gives up to 500 looks, 300 ms gives 30.
        const auto file = folder / "opened";
        for (int i = 0; i < waitMs / 10 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        // Taking the file away makes the next call wait for a new address instead of reading this
        // one again. Removing a file that does not exist is no error, so a wait that ran out
        // passes through here too.
        std::filesystem::remove(file);
        return line;
    }

    std::filesystem::path folder;
};

TEST_F(MenuLinks, LinkButtonsOpenTheStorePageTheDeveloperPageAndTheBrandsPages) {
    auto* buttons = Make("Menu")->AddComponent<MainMenuButtons>();
    world.Step();
    const BRIXSettings& ids = BRIXSettings::Instance();
    // The component takes the brand's addresses from the settings when it starts, which is why
    // they are compared after the step.
    EXPECT_EQ(buttons->Brand.FB_URL, ids.Brand.FB_URL);
    // Pairs a click handler, as a pointer to a member function, with the address it has to open,
    // so that one loop covers the five buttons.
    struct Case {
        void (MainMenuButtons::*click)();
        std::string address;
    };
    for (const Case& c :
         {Case{&MainMenuButtons::RateUsButtonClick, "market://details?id=" + ids.ANDROID_PACKAGE},
          Case{&MainMenuButtons::MoreAppsButtonClick, std::string(MainMenuButtons::kDeveloperPage)},
          Case{&MainMenuButtons::FBButtonClick, ids.Brand.FB_URL},
          Case{&MainMenuButtons::TwitterButtonClick, ids.Brand.Twitter_URL},
          Case{&MainMenuButtons::GPlusButtonClick, ids.Brand.GPlus_URL}}) {
        (buttons->*c.click)();
        // Waiting for the address before the next click keeps the clicks apart: there is one
        // result file, and a second rename would replace the first address.
        EXPECT_EQ(Opened(), c.address);
    }
    // Set after the component has started, so the address has to be read when the button is
    // pressed and not at the start.
    AdInitializer::PrivacyDialogueURL = "https://groundwork.example.org/privacy";
    buttons->PrivacyPolicyButtonPress();
    EXPECT_EQ(Opened(), "https://groundwork.example.org/privacy");
    EXPECT_TRUE(Log::Contains("Opening URL https://groundwork.example.org/privacy"));
}

TEST_F(MenuLinks, LinksThatCannotBeOpenedSaySoOnScreen) {
    auto* buttons = Make("Menu")->AddComponent<MainMenuButtons>();
    world.Step();
    // Replaces the component's own copy of the address after its start, so the shared settings
    // stay as they are for other tests.
    buttons->Brand.FB_URL = "javascript:alert(1)";
    buttons->FBButtonClick();
    EXPECT_EQ(ScreenMessage::Shown(), MainMenuButtons::kLinkUnavailable);
    // The same button with a web address, which shows that the refusal came from the address and
    // not from the handler.
    buttons->Brand.FB_URL = "https://groundwork.example.org/fb";
    buttons->FBButtonClick();
    EXPECT_EQ(ScreenMessage::Shown(), MainMenuButtons::kLinkOpening);
    AdInitializer::PrivacyDialogueURL.clear();  // the shell has not loaded its settings
    buttons->PrivacyPolicyButtonPress();
    EXPECT_EQ(ScreenMessage::Shown(), MainMenuButtons::kLinkUnavailable) << "an empty address";
    EXPECT_TRUE(Log::Contains("Refused to open \"javascript:alert(1)\""));
    EXPECT_EQ(Opened(), "https://groundwork.example.org/fb") << "the refused ones started no opener";
    // Three clicks were made and one address was good. The read above used up its file, so a short
    // wait that finds nothing shows that no second opener ran.
    EXPECT_EQ(Opened(300), "");

    // A computer without a program to open links: the player is told.
    SetUrlOpenerProgram((folder / "no-such-opener").string());
    // The address is still the good one from above, so the message can come from the missing
    // program alone.
    buttons->FBButtonClick();
    EXPECT_EQ(ScreenMessage::Shown(), MainMenuButtons::kLinkNoOpener);
}

TEST_F(Menu, SoundSwitchMutesAndResumesTheMusicAndColoursItsLabels) {
    GameObject* go = Make("Menu");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = "music";
    music->loop = true;
    music->Play();
    auto* on = Make("On")->AddComponent<Text>();
    auto* off = Make("Off")->AddComponent<Text>();
    auto* menu = go->AddComponent<MainMenuController>();
    menu->mmAudio = music;
    // The order matters: the first label is the "on" one, the second the "off" one, and the switch
    // colours them by position.
    menu->text = {on, off};
    world.Step();
    EXPECT_EQ(menu->names, QualitySettings::names());

    // The first call turns the sound off: count 1 goes with muted music and a green "off" label,
    // count 0 with sound and a green "on" label.
    menu->SoundOnOFF();
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(menu->count, 1);
    EXPECT_EQ(off->color, Color::green());
    EXPECT_EQ(on->color, Color::white());
    // The next visit of the menu in this run starts muted, with the "off" label lit.
    GameObject* next = Make("NextVisit");
    // This source is never switched by the test, so if it is muted after the step, the new
    // controller took that over from the earlier one through the static flag.
    auto* nextMusic = next->AddComponent<AudioSource>();
    auto* nextOff = Make("NextOff")->AddComponent<Text>();
    auto* nextMenu = next->AddComponent<MainMenuController>();
    nextMenu->mmAudio = nextMusic;
    nextMenu->text = {Make("NextOn")->AddComponent<Text>(), nextOff};
    world.Step();
    EXPECT_TRUE(nextMusic->mute);
    EXPECT_EQ(nextMenu->count, 1);
    EXPECT_EQ(nextOff->color, Color::green());
    // Stopped first, so that isPlaying below proves that switching the sound on starts the music
    // again and does not merely lift the mute.
    music->Stop();
    // Besides the check, this puts the static mute flag back to false, so that later tests begin
    // with sound.
    menu->SoundOnOFF();
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(menu->count, 0);
    EXPECT_EQ(on->color, Color::green());
    EXPECT_EQ(off->color, Color::white());
    EXPECT_FALSE(Prefs::HasKey("count")) << "the choice is not stored";
    EXPECT_FALSE(MainMenuController::soundMuted);

    menu->QualitySetting("High");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Log::Contains("set quality level okay"));
    // Levels run from 0 to 2, and "Ultra" is none of their names, so the level stays at the 2 that
    // "High" set.
    menu->QualitySetting("Ultra");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(Menu, KeyboardTypesTakesBackAndEntersTheName) {
    GameObject* panel = Make("Keyboard");
    auto* typed = Make("Typed", panel)->AddComponent<Text>();
    auto* name = Make("Name")->AddComponent<Text>();
    auto* keys = panel->AddComponent<KeyBoardHnadler>();
    keys->text = typed;
    keys->finalEnteredText = name;
    world.Step();

    keys->BackSpace();
    EXPECT_EQ(typed->text, "") << "backspace on an empty name changes nothing";
    keys->SetString("A");
    keys->SetString("B");
    // Odd starting numbers for the two counters, so that the -1 and 0 below can only have been
    // written by the backspace.
    keys->clickCount = 3;
    keys->countTextLength = 2;
    keys->BackSpace();
    EXPECT_EQ(typed->text, "A");
    EXPECT_EQ(keys->clickCount, -1);
    EXPECT_EQ(keys->countTextLength, 0);
    // Taking off one byte would leave half a character behind the "A"; the text must be exactly
    // "A" again after one backspace.
    keys->SetString("\xC3\x9C");  // a two-byte character goes as a whole
    keys->BackSpace();
    EXPECT_EQ(typed->text, "A");
    // A key may carry more than one character, and the string is appended as it is: "A" and "NN"
    // give "ANN".
    keys->SetString("NN");
    // Enter copies the typed text to the name label and hides the panel but keeps the text, so
    // ClearAll below still has something to clear.
    keys->Enter();
    EXPECT_EQ(name->text, "ANN");
    EXPECT_FALSE(panel->activeSelf());
    keys->ClearAll();
    EXPECT_EQ(typed->text, "");
}

// --- settings: quality and volumes -----------------------------------------------------------

TEST_F(Menu, QualityDropDownStoresAndAppliesTheLevelAndResetsToMedium) {
    GameObject* go = Make("Quality");
    auto* dropdown = go->AddComponent<Dropdown>();
    auto* quality = go->AddComponent<QualitySettingsDropDown>();
    // Wired by hand here: a change of the drop-down calls SetValue on the component, which stores
    // the level and hands it to the platform.
    dropdown->onValueChanged.AddListener([quality] { quality->SetValue(); });
    QualitySettings::SetQualityLevel(2);  // whatever the renderer had: a fresh install is level 0
    world.Step();
    EXPECT_EQ(dropdown->options, QualitySettings::names()) << "an empty list gets the platform's levels";
    // Nothing is stored yet, so the start falls back to level 0 and applies it over the 2 set
    // above.
    EXPECT_EQ(dropdown->value, 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    dropdown->SetValue(2);
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // The default is level 1 and not the 0 of a fresh install, so a reset and a first start give
    // different levels.
    quality->ResetToDefault();
    EXPECT_EQ(dropdown->value, 1);
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(Menu, WithoutADropDownTheStoredQualityIsAppliedAtStartAndABadOneIsClamped) {
    // The valid levels are 0 to 2: a stored 9 comes down to 2, a stored -3 goes up to 0, and 2
    // passes unchanged.
    for (auto [stored, applied] : {std::pair{2, 2}, std::pair{9, 2}, std::pair{-3, 0}}) {
        Prefs::SetInt("QualityLevel", stored);
        // Level 1 is not the expected result of any case, so a start that applied nothing would
        // fail each of them.
        QualitySettings::SetQualityLevel(1);
        Make("Launch")->AddComponent<QualitySettingsDropDown>();
        world.Step();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), applied) << stored;
        // The corrected number is written back too, so the next start no longer meets the bad one.
        EXPECT_EQ(Prefs::GetInt("QualityLevel"), applied) << stored;
    }
}

template <class T>
class VolumeTest : public Menu {};
using Volumes = ::testing::Types<BackgroundMusicVolume, EffectsVolume>;
// The tests below run once for the music volume and once for the effects volume. Both types
// therefore have to offer the same members: kParameter, kKey, Slide, SetValue and ResetToDefault.
TYPED_TEST_SUITE(VolumeTest, Volumes);

TYPED_TEST(VolumeTest, SliderDrivesTheMixerParameterInDecibelsAndTheStore) {
    // The mixer at -7 and the slider at -55 both differ from the default, so the two zeros after
    // the step show that the start wrote both.
    AudioMixer::Default().SetFloat(TypeParam::kParameter, -7.0f);
    // The fixture depends on the type parameter here, so inherited members are reached through
    // this->, and AddComponent on a dependent object needs the word template.
    GameObject* go = this->Make("Slider");
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = -80.0f;
    slider->maxValue = 0.0f;
    slider->value = -55.0f;
    auto* volume = go->AddComponent<TypeParam>();
    volume->Slide = slider;
    slider->onValueChanged.AddListener([volume] { volume->SetValue(); });
    this->world.Step();
    EXPECT_EQ(slider->value, 0.0f) << "a fresh install is at 0 dB";
    EXPECT_EQ(this->Mixer(TypeParam::kParameter), 0.0f);

    // Moving the slider calls the listener, and SetValue then passes the slider's number unchanged
    // to the store and to the mixer, both in decibels.
    slider->SetValue(-20.0f);
    EXPECT_EQ(Prefs::GetFloat(TypeParam::kKey), -20.0f);
    EXPECT_EQ(this->Mixer(TypeParam::kParameter), -20.0f);
    volume->ResetToDefault();
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_EQ(Prefs::GetFloat(TypeParam::kKey), 0.0f);
    EXPECT_EQ(this->Mixer(TypeParam::kParameter), 0.0f);

    // The next launch: a component without a slider applies the stored value.
    Prefs::SetFloat(TypeParam::kKey, -35.5f);
    // The mixer goes back to its start after the value is stored, so -35.5 can reach it only
    // through the new component.
    AudioMixer::Default().Reset();
    this->Make("Launch")->template AddComponent<TypeParam>();
    this->world.Step();
    EXPECT_EQ(this->Mixer(TypeParam::kParameter), -35.5f);
}

TYPED_TEST(VolumeTest, ANonFiniteStoredVolumeReadsAsTheDefault) {
    // Clamping to the slider's range would not be enough: minus infinity would become -80 and NaN
    // can slip through comparisons, while the expected answer for the three values is 0 dB.
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        Prefs::SetFloat(TypeParam::kKey, stored);
        AudioMixer::Default().SetFloat(TypeParam::kParameter, -7.0f);
        this->Make("Launch")->template AddComponent<TypeParam>();
        this->world.Step();
        EXPECT_EQ(this->Mixer(TypeParam::kParameter), 0.0f);

        // The same with a slider: the default has to reach the slider as well, and the store must
        // end with 0 in place of the non-finite number.
        GameObject* go = this->Make("Slider");
        auto* slider = go->AddComponent<Slider>();
        slider->minValue = -80.0f;
        slider->maxValue = 0.0f;
        slider->value = -55.0f;
        go->AddComponent<TypeParam>()->Slide = slider;
        this->world.Step();
        EXPECT_EQ(slider->value, 0.0f);
        EXPECT_EQ(Prefs::GetFloat(TypeParam::kKey), 0.0f);  // the slider stores its own value back
    }
}

TEST_F(Menu, MusicAndEffectsVolumesAreSeparate) {
    // Two different values on two keys, so a component that read the other's key or drove the
    // other's parameter would show at once. The music key and its mixer parameter have different
    // names.
    Prefs::SetFloat("BackgroundMusicVolume", -10.0f);
    Prefs::SetFloat("EffectsVolume", -30.0f);
    GameObject* go = Make("Launch");
    go->AddComponent<BackgroundMusicVolume>();
    go->AddComponent<EffectsVolume>();
    world.Step();
    EXPECT_EQ(Mixer("MusicVolume"), -10.0f);
    EXPECT_EQ(Mixer("EffectsVolume"), -30.0f);
    // The gain of the music group has to follow the parameter; it is a computed factor, hence the
    // small tolerance.
    EXPECT_NEAR(AudioMixer::Default().GroupGain("Music"), AudioMixer::DbToGain(-10.0f), 1e-6f);
}

TEST_F(Menu, SliderValueTextShowsTheValueEachTimeItIsEnabled) {
    GameObject* go = Make("Value");
    // Kept inactive while it is put together, so that the first enable finds the prefix, the
    // postfix and the slider already set.
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    auto* slider = Make("Slider")->AddComponent<Slider>();
    slider->minValue = -80.0f;
    slider->maxValue = 0.0f;
    slider->SetValue(-12.5f);
    auto* label = go->AddComponent<SliderValueText>();
    label->Prefix = "Music ";
    label->Postfix = " dB";
    label->SliderValue = slider;
    go->SetActive(true);
    EXPECT_EQ(text->text, "Music -12.5 dB");
    slider->SetValue(-40.0f);
    EXPECT_EQ(text->text, "Music -12.5 dB") << "only on enable (or UpdateText)";
    go->SetActive(false);
    go->SetActive(true);
    // Whole numbers appear without decimals: -12.5 is shown as such, -40.0 as "-40".
    EXPECT_EQ(text->text, "Music -40 dB");
}

// --- colour theme --------------------------------------------------------------------------------

TEST_F(Menu, ThemeColoursGoThroughTheStoreToButtonsImagesAndTexts) {
    // Four unlike colours, so a mix-up of channels or roles shows. The secondary one alone is half
    // transparent, which tests that alpha is carried along.
    const Color main = Color::FromBytes(200, 100, 50);
    const Color secondary = Color::FromBytes(20, 40, 60, 128);
    const Color textColor = Color::FromBytes(10, 20, 30);
    const Color secondaryText = Color::FromBytes(250, 240, 230);

    // Before any selector ran every channel reads 0.
    EXPECT_EQ(UI_ColorApply::GetColorWithPrefix("MainColor"), Color(0, 0, 0, 0));

    auto* selector = Make("Theme")->AddComponent<UI_ColorSelector>();
    selector->SelectedColorBlock = {main, secondary, textColor, secondaryText};

    GameObject* mainButton = Make("MainButton");
    mainButton->AddComponent<Image>();
    auto* mb = mainButton->AddComponent<Button>();
    auto* mbText = mainButton->AddComponent<Text>();
    // Type and Inverted are left at their defaults, which the checks below expect to mean the main
    // colour, not inverted.
    mainButton->AddComponent<UI_ColorApply>();
    GameObject* secondaryButton = Make("SecondaryButton");
    auto* sbImage = secondaryButton->AddComponent<Image>();
    auto* sb = secondaryButton->AddComponent<Button>();
    secondaryButton->AddComponent<UI_ColorApply>()->Type = ContentType::Secondary;
    GameObject* picture = Make("Picture");
    auto* image = picture->AddComponent<Image>();
    auto* pictureApply = picture->AddComponent<UI_ColorApply>();
    pictureApply->Type = ContentType::Secondary;
    pictureApply->Inverted = true;
    GameObject* label = Make("Label");
    auto* text = label->AddComponent<Text>();
    label->AddComponent<UI_ColorApply>()->Inverted = true;
    world.Step(2);

    // The store holds a colour as single floats under a prefix and a channel letter, such as
    // "SecondaryColor" and "A".
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SecondaryColorA"), secondary.a);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SecondaryTextColorR"), secondaryText.r);
    EXPECT_EQ(mb->normalColor, main);
    EXPECT_EQ(mb->highlightedColor, main);
    // A pressed button takes the other colour of the pair: a main button turns secondary, a
    // secondary button turns main.
    EXPECT_EQ(mb->pressedColor, secondary);
    EXPECT_EQ(mbText->color, textColor) << "a button's own text follows too";
    EXPECT_EQ(sb->normalColor, secondary);
    EXPECT_EQ(sb->pressedColor, main);
    EXPECT_EQ(sbImage->color, Color::white()) << "a button's image is left to the button colours";
    // Inverting turns red, green and blue round and keeps alpha: red 20/255 becomes 235/255, while
    // alpha stays 128/255.
    EXPECT_EQ(image->color, Color(1 - secondary.r, 1 - secondary.g, 1 - secondary.b, secondary.a));
    EXPECT_EQ(text->color, UI_ColorApply::Inverse(textColor));

    // A change of theme reaches every element in the next frame.
    selector->SelectedColorBlock.MainColor = Color::FromBytes(0, 255, 0);
    world.Step();
    EXPECT_EQ(mb->normalColor, Color::FromBytes(0, 255, 0));
}

TEST_F(Menu, ThemeChoiceKeepsTheStoredThemeAndEnablesOneSelector) {
    // Builds one visit's worth of objects: three selectors in red, green and blue, and a choice
    // that lists them in that order. It is called twice to play two visits.
    auto makeThemes = [this] {
        std::vector<UI_ColorSelector*> themes;
        for (Color c : {Color::red(), Color::green(), Color::blue()}) {
            auto* s = Make("Theme")->AddComponent<UI_ColorSelector>();
            s->SelectedColorBlock.MainColor = c;
            themes.push_back(s);
        }
        auto* choice = Make("Choice")->AddComponent<ThemeChoice>();
        for (auto* s : themes) choice->Themes.emplace_back(s);
        return std::pair{choice, themes};
    };
    auto [choice, themes] = makeThemes();
    world.Step();
    EXPECT_EQ(choice->Selected, 0) << "a fresh install takes the first theme";
    EXPECT_EQ(UI_ColorApply::GetColorWithPrefix("MainColor"), Color::red());
    // Index 2 is the last of three themes. The call with 7 must leave that pick alone, so blue is
    // expected after the step.
    choice->Choose(2);
    choice->Choose(7);  // out of range: nothing
    world.Step();
    EXPECT_EQ(UI_ColorApply::GetColorWithPrefix("MainColor"), Color::blue());
    EXPECT_FALSE(themes[0]->enabled());
    EXPECT_TRUE(themes[2]->enabled());

    auto [next, nextThemes] = makeThemes();  // the next visit
    world.Step(2);
    // Choose was not called on this component, so its 2 has to come from the pick made on the
    // earlier visit.
    EXPECT_EQ(next->Selected, 2);
    EXPECT_EQ(UI_ColorApply::GetColorWithPrefix("MainColor"), Color::blue());
    EXPECT_FALSE(nextThemes[0]->enabled());
}

// --- rotations -------------------------------------------------------------------------------------

/// The entries a rotation shows, in order, over `changes` changes; a change shows its entry
/// `fadeIn` seconds after it begins, every `period` seconds.
template <class Rotation>
std::vector<int> Shown(TestWorld& world, Rotation* rotation, int changes, float period, float fadeIn) {
    // The two rotations keep their current index under different names, so the right member is
    // picked when the template is compiled.
    auto current = [rotation] {
        if constexpr (std::is_same_v<Rotation, RandomHelp>)
            return rotation->HelpIndex;
        else
            return rotation->LastObjectIndex;
    };
    std::vector<int> shown;
    // The first step starts the rotation, which shows an entry at once; it counts as the first of
    // the result, so `changes` changes give changes + 1 entries.
    world.Step();
    shown.push_back(current());
    // Moves the sampling to 0.1 s after the moment an entry comes in. With a period of 2 s and a
    // fade of 1 s the samples fall at about 1.1, 3.1 and 5.1 s, while entries change at 3 and 5 s.
    world.Simulate(fadeIn + 0.1);
    for (int i = 0; i < changes; ++i) {
        world.Simulate(period);
        shown.push_back(current());
    }
    return shown;
}

void ExpectCyclesWithoutRepeats(const std::vector<int>& shown, int entries, std::uint32_t seed) {
    // Cuts the sequence into whole cycles; a set as large as the cycle means that no entry came
    // twice. An unfinished cycle at the end is left out here and covered by the second loop.
    for (std::size_t start = 0; start + entries <= shown.size(); start += entries) {
        std::set<int> cycle(shown.begin() + start, shown.begin() + start + entries);
        EXPECT_EQ(cycle.size(), static_cast<std::size_t>(entries))
            << "seed " << seed << " cycle at " << start;
    }
    // Covers the seam between cycles: a, b, c followed by c, a, b has two full cycles but shows c
    // twice in a row.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "seed " << seed << " at " << i;
}

TEST_F(Menu, TipsShowEachTipOncePerCycleAndNeverTheSameTwiceInARow) {
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
        // A fixed seed makes the order repeatable, so a failure can be replayed with the seed it
        // names.
        Random::InitState(seed);
        GameObject* go = Make("Tips");
        go->AddComponent<CanvasGroup>();
        auto* fade = go->AddComponent<CanvasFade>();
        auto* text = go->AddComponent<Text>();
        auto* tips = go->AddComponent<RandomHelp>();
        tips->texts = {"a", "b", "c"};
        tips->DelayPerText = 2.0f;
        const std::vector<int> shown = Shown(world, tips, 11, 2.0f, 1.0f);
        // The test does not set Fade; the component has to find the one on its own object.
        EXPECT_EQ(tips->Fade.Get(), fade);
        EXPECT_EQ(text->text, tips->texts[tips->HelpIndex]);
        ASSERT_EQ(shown.size(), 12u);
        ExpectCyclesWithoutRepeats(shown, 3, seed);
        // A rotation left alive would go on changing entries, and drawing random numbers, while
        // the next seed is tried.
        Object::Destroy(go);
        world.Step();
    }
}

TEST_F(Menu, TipsFadeOutAndComeBackWithTheNextTipOneSecondLater) {
    GameObject* go = Make("Tips");
    auto* group = go->AddComponent<CanvasGroup>();
    go->AddComponent<CanvasFade>();
    auto* text = go->AddComponent<Text>();
    auto* tips = go->AddComponent<RandomHelp>();
    tips->texts = {"a", "b"};
    world.Step();
    const std::string first = text->text;
    // Half a second into the fade-out the group is partly transparent, but the old tip must still
    // be in place, so that the text does not change while it can be read.
    world.Simulate(5.5);
    EXPECT_LT(group->alpha, 1.0f) << "fading out";
    EXPECT_EQ(text->text, first);
    world.Simulate(0.6);
    // With two tips and no repeats the next one must be the other, so this holds for any random
    // order.
    EXPECT_NE(text->text, first);
}

TEST_F(Menu, PicturesRotateOneAtATimeOncePerCycle) {
    for (std::uint32_t seed : {3u, 99u}) {
        Random::InitState(seed);
        GameObject* go = Make("Pictures");
        go->AddComponent<CanvasGroup>();
        go->AddComponent<CanvasFade>();
        auto* pictures = go->AddComponent<RandomObjectEnabler>();
        std::vector<GameObject*> objects;
        for (int i = 0; i < 4; ++i) {
            objects.push_back(Make("Picture" + std::to_string(i), go));
            pictures->Objects.emplace_back(objects.back());
        }
        pictures->DelayPerObject = 3.0f;
        // Each change shows the next picture 1.5 s after the fade-out began.
        const std::vector<int> shown = Shown(world, pictures, 8, 3.0f, 1.5f);
        // The first picture and 8 changes make 9 entries: two whole cycles of 4, and one more that
        // is checked against its neighbour alone.
        ExpectCyclesWithoutRepeats(shown, 4, seed);
        int active = 0;
        for (GameObject* o : objects) active += o->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        // Counting shows that one picture is active; this shows that it is the one the index
        // names.
        EXPECT_TRUE(objects[pictures->LastObjectIndex]->activeSelf());
        Object::Destroy(go);
        world.Step();
    }
}

TEST_F(Menu, ASingleEntryIsShownAndNeverChangedWhenTheRotationIsToldSo) {
    GameObject* go = Make("Single");
    go->AddComponent<Text>();
    auto* tips = go->AddComponent<RandomHelp>();
    tips->texts = {"only"};
    GameObject* picture = Make("Picture");
    // Starts hidden, so that finding it active later proves that the rotation showed it.
    picture->SetActive(false);
    auto* pictures = go->AddComponent<RandomObjectEnabler>();
    pictures->Objects = {picture};
    world.Step();
    EXPECT_EQ(go->GetComponent<Text>()->text, "only");
    EXPECT_TRUE(picture->activeSelf());
    // No pending timer means that no change will ever be due for a single entry.
    EXPECT_FALSE(tips->IsInvoking());
    EXPECT_FALSE(pictures->IsInvoking());
    tips->DontAnimateIfSingleObject = false;  // the entry shown is the only one there is
    // Called by hand with the exception for single entries off: a draw that avoids the current
    // entry has nothing else to take here and must settle on index 0 again.
    tips->FadeTextIn();
    EXPECT_EQ(tips->HelpIndex, 0);
}

TEST_F(Menu, TheMenusTipsFollowWhatThePlayerHasDone) {
    const std::string trackTip = "Tip: finish 2 training lessons to open the train-track mode.";
    const std::string roadTip = "Tip: finish 3 train-track levels to open the road mode.";
    const std::string lessonTip = "Tip: each lesson you finish opens the next one.";
    const struct {
        // The store counts unlocked levels, one more than the finished ones: training 3 means two
        // lessons done, which removes the train-track tip, and construction 4 means three levels
        // done, which removes the road tip.
        int training, construction;
        bool track, road, lesson;
    } cases[] = {
        {0, 0, true, false, true},   // a fresh install
        {2, 1, true, false, true},   // one lesson done
        {3, 1, false, true, true},   // the train-track mode just opened
        {5, 4, false, false, true},  // both modes open
        {10, 6, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.training) + " " + std::to_string(c.construction));
        Prefs::SetInt("UnlockedLevelsCountTraining", c.training);
        Prefs::SetInt("UnlockedLevelsCount", c.construction);
        Load("MainMenu");
        // This refers to the list inside the loaded scene's component, so it must not be used
        // after the next Load.
        const std::vector<std::string>& tips = Get<RandomHelp>("/Canvas/Tips")->texts;
        const auto has = [&](const std::string& t) { return std::find(tips.begin(), tips.end(), t) != tips.end(); };
        EXPECT_EQ(has(trackTip), c.track);
        EXPECT_EQ(has(roadTip), c.road);
        EXPECT_EQ(has(lessonTip), c.lesson);
        EXPECT_TRUE(has("Tip: the gear button sets sound, graphics and the colour theme."));
        // Only what holds is ever shown, through a whole cycle of the rotation.
        for (std::size_t i = 0; i < tips.size(); ++i) {
            EXPECT_TRUE(has(TextAt("/Canvas/Tips")));
            // Moves the rotation on at once instead of waiting for its timer; as many calls as
            // there are tips go through a whole cycle.
            Get<RandomHelp>("/Canvas/Tips")->FadeTextIn();
        }
    }
}

// --- tutorial ----------------------------------------------------------------------------------------

TEST_F(Menu, TutorialMovesOnOnlyForTheCurrentStepAndEndsWithTheLastOne) {
    GameObject* parent = Make("TutorialUI");
    // Starts hidden, since showing the parent is the manager's task when the tutorial begins.
    parent->SetActive(false);
    auto* tutorial = Make("Tutorial")->AddComponent<TutorialManager>();
    tutorial->TutorialUIParent = parent;
    std::vector<GameObject*> helps, done;
    for (int i = 0; i < 3; ++i) {
        helps.push_back(Make("Help" + std::to_string(i), parent));
        done.push_back(Make("Done" + std::to_string(i), parent));
        TutorialHelp step;
        step.HelpGO = helps.back();
        step.GoOnCompletion = done.back();
        // Delays of 1, 2 and 3 s, unequal so that a step using another step's delay would be
        // noticed.
        step.Delay = 1.0f + static_cast<float>(i);
        tutorial->Tutorial.push_back(step);
    }
    // Index 2 is also the last step, which would end the tutorial once it runs, so this call would
    // do visible harm if it counted.
    tutorial->TutorialHelpDidCompleted(2);  // before it starts: ignored
    world.Step();
    EXPECT_TRUE(parent->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(helps[i]->activeSelf() || done[i]->activeSelf()) << i;
    // Samples at 0.9 and 1.1 s enclose the first delay of 1 s.
    world.Simulate(0.9);
    EXPECT_FALSE(helps[0]->activeSelf());
    world.Simulate(0.2);
    EXPECT_TRUE(helps[0]->activeSelf());

    tutorial->TutorialHelpDidCompleted(1);  // not the current step
    EXPECT_EQ(tutorial->CurrentHelpToShowShownIndex, 0);
    EXPECT_TRUE(helps[0]->activeSelf());
    // The ignored call must not have started the timer of a following step either.
    EXPECT_FALSE(tutorial->IsInvoking());

    // Completing the current step hides its help, shows its follow-up object and starts the next
    // delay; the samples at 1.9 and 2.1 s enclose those 2 s.
    tutorial->TutorialHelpDidCompleted(0);
    EXPECT_FALSE(helps[0]->activeSelf());
    EXPECT_TRUE(done[0]->activeSelf());
    EXPECT_EQ(tutorial->CurrentHelpToShowShownIndex, 1);
    world.Simulate(1.9);
    EXPECT_FALSE(helps[1]->activeSelf());
    world.Simulate(0.2);
    EXPECT_TRUE(helps[1]->activeSelf());

    tutorial->TutorialHelpDidCompleted(2);  // the last step, while step 1 is current
    world.Step();
    // Reporting the last step ends the tutorial from any step, and the parent is destroyed with
    // the helps below it. The step before this lets the destruction take effect.
    EXPECT_EQ(world.engine.FindByPath("/TutorialUI"), nullptr);
}

TEST_F(Menu, MenuTutorialRunsOnTheFirstVisitOnly) {
    Load("MainMenu");
    // The daily reward (shown once per run) covers the menu until it is closed; the tutorial
    // starts after it.
    world.Simulate(2.0);
    // Two seconds are longer than the 1.6 s after which the first hint shows below, so the
    // tutorial is truly held back and not just slow.
    EXPECT_FALSE(At("/Canvas/Welcome")->activeSelf());
    Click("/Canvas/DailyRewardDialogue/Dialogue(Clone)/Window/CloseButton");
    world.Step();
    ASSERT_TRUE(At("/Canvas/Welcome")->activeSelf());
    world.Simulate(1.6);
    EXPECT_TRUE(At("/Canvas/Welcome/SettingsHint")->activeSelf());
    // Opening the settings is what completes the first step: its hint goes, and the close hint
    // follows after a short delay.
    Click("/Canvas/SettingsButton");
    EXPECT_FALSE(At("/Canvas/Welcome/SettingsHint")->activeSelf());
    world.Simulate(0.6);
    EXPECT_TRUE(At("/Canvas/Welcome/CloseHint")->activeSelf());

    Load("MainMenu");
    EXPECT_FALSE(At("/Canvas/Welcome")->activeSelf());
    // The settings button is what moved the tutorial on before, so it is pressed again to show
    // that it does not wake the tutorial on a later visit.
    Click("/Canvas/SettingsButton");
    world.Simulate(2.0);
    EXPECT_FALSE(At("/Canvas/Welcome")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Welcome/CloseHint")->activeSelf());
}

// --- small utilities ----------------------------------------------------------------------------------

TEST_F(Menu, SlideInComesFromOffScreenByAFixedShareAndReopensAfterClosing) {
    // The share follows t * t * (3 - 2t): 0.25 gives 0.0625 * 2.5 = 0.15625. Times above 1 count
    // as 1, so a long frame cannot carry the panel past its target.
    EXPECT_FLOAT_EQ(UI_SlideIn::StepFraction(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(UI_SlideIn::StepFraction(3.0f), 1.0f);
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* go = Make("Panel", canvas);
    // Inactive until its resting position is set, because the slide takes that position when the
    // panel is enabled.
    go->SetActive(false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = {0.0f, 50.0f};
    auto* slide = go->AddComponent<UI_SlideIn>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -720.0f - 50.0f);
    world.Step();
    // One frame covers 0.15625 of the 820 units between -770 and 50, that is 128.125, and leaves
    // the panel at -641.875.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -770.0f + (50.0f + 770.0f) * 0.15625f);
    // A frame leaves 0.84375 of the remaining way, so the panel nears its place without a fixed
    // end; after 120 frames the rest is far below the tolerance.
    world.Step(120);
    EXPECT_NEAR(rect->anchoredPosition.y, 50.0f, 0.01f);

    slide->CloseWindow();
    world.Step(120);
    // Closing heads for 900, past the resting place and not back to the -770 where the panel came
    // from.
    EXPECT_NEAR(rect->anchoredPosition.y, 1.25f * 720.0f, 0.5f);
    go->SetActive(false);
    // The panel now stands near 900. It has to remember 50 as its place, since taking the current
    // position on enable would reopen it off screen.
    go->SetActive(true);
    world.Step(120);
    EXPECT_NEAR(rect->anchoredPosition.y, 50.0f, 0.5f) << "a closed panel opens where it belongs";
}

TEST_F(Menu, SetStateSwitchesTheAnimatorParameterOnAndBackOff) {
    GameObject* go = Make("Pointer");
    auto* animator = go->AddComponent<Animator>();
    auto* state = go->AddComponent<SetState>();
    state->Anim = animator;
    // The parameter goes on after 1 s and off 2 s later. Samples at 0.9, 1.1 and 3.1 s enclose the
    // first switch and follow the second.
    state->Delay = 1.0f;
    state->Duration = 2.0f;
    world.Step();
    world.Simulate(0.9);
    EXPECT_FALSE(animator->GetBool("LookLeft"));
    world.Simulate(0.2);
    EXPECT_TRUE(animator->GetBool("LookLeft"));
    world.Simulate(2.0);
    EXPECT_FALSE(animator->GetBool("LookLeft"));
}

TEST_F(Menu, CutSceneCaptionsFollowOneAnotherWhileTheCameraFlies) {
    Load("CutScene");
    // Taken right after the load, so the flight is measured from wherever the scene places the
    // camera.
    const float startZ = At("/CameraRig")->transform()->position().z;
    EXPECT_TRUE(At("/Canvas/Captions/Heading")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Captions/Line1")->activeSelf());
    world.Simulate(1.4);
    EXPECT_FALSE(At("/Canvas/Captions/Heading")->activeSelf());
    EXPECT_TRUE(At("/Canvas/Captions/Line1")->activeSelf());
    // The samples are at 1.4 and 2.7 s; at both the former caption must be gone when the next one
    // is up, so two captions never stand together there.
    world.Simulate(1.3);
    EXPECT_FALSE(At("/Canvas/Captions/Line1")->activeSelf());
    EXPECT_TRUE(At("/Canvas/Captions/Line2")->activeSelf());
    EXPECT_GT(At("/CameraRig")->transform()->position().z, startZ + 10.0f);
    // The scene must not have moved on while its captions are still running.
    EXPECT_EQ(Scene(), "CutScene");
}

}  // namespace
}  // namespace gw::test
