// Every shipped scene survives a player pressing everything on it: each control that can be
// clicked is clicked, from a fresh install and from stores holding hostile values (a store edited
// by hand, counters run up to the limits), while the scene stays the same one.

#include <algorithm>
#include <climits>
#include <filesystem>
#include <limits>
#include <set>
#include <tuple>
#include <variant>

#include "app/app_test_support.h"
#include "platform/core/application.h"
#include "platform/net/open_url.h"
#include "platform/store/settings_store.h"
#include "platform/ui/selectable.h"
#include "register_game_types.h"

namespace gw::test {
namespace {

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GW_TEST_ASSETS_DIR) / "scenes")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// A store the game may meet: each value written before the scene loads.
struct StorePreset {
    using Values = std::vector<std::pair<std::string, std::variant<int, float, std::string>>>;
    std::string name;
    Values values;
};

std::vector<StorePreset> StorePresets() {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Every counter the game adds to: progress, balances, owned products, rating and
    // advertisement counters, the screenshot number.
    std::vector<std::string> counters = {"UnlockedLevelsCount",
                                         "UnlockedLevelsCountTraining",
                                         "SelectedLevel",
                                         "SelectedTrainingLevel",
                                         "TotalLevels",
                                         "TotalCoins",
                                         "TotalDiamonds",
                                         "NextDailyRewardToShowIndex",
                                         "DailyRewardToShowNow",
                                         "LaunchedCount",
                                         "UpdateDialogueSkip",
                                         "ImageName",
                                         "QualityLevel",
                                         "CutScene",
                                         "ModeSelection",
                                         "Product0",
                                         "Product1",
                                         "Product2",
                                         "Product3",
                                         "Product4",
                                         "Product5",
                                         "MainMenuExit",
                                         "GameplayExit",
                                         "StartButtonPress",
                                         "GameStart",
                                         "GameComplete",
                                         "GameFail",
                                         "AnyCoinPurchase"};
    for (const char* event :
         {"GameStart", "PlayButtonPress", "SelectionScene", "GameplayStart", "GamePause", "GameComplete",
          "GameFail", "GameplayHome", "MainMenuExitDialogue", "GameplayExitDialogue"})
        counters.push_back(std::string(event) + "SkipCount");
    auto all = [&](int value) {
        StorePreset::Values out;
        for (const std::string& key : counters) out.emplace_back(key, value);
        return out;
    };
    StorePreset nonFinite{"NonFinite",
                          {{"BackgroundMusicVolume", kNaN},
                           {"EffectsVolume", kInf},
                           {"MainColorR", kNaN},
                           {"SecondaryColorG", -kInf},
                           {"TextColorA", kNaN},
                           {"SecondaryTextColorB", kInf}}};
    StorePreset beyond{"BeyondTheLists",
                       {{"UnlockedLevelsCount", 999},
                        {"UnlockedLevelsCountTraining", 999},
                        {"SelectedLevel", 40},
                        {"SelectedTrainingLevel", 7},
                        {"NextDailyRewardToShowIndex", 12},
                        {"DailyRewardToShowNow", 9},
                        {"QualityLevel", 17},
                        {"ModeSelection", 3},
                        {"LastSavedTime", std::string("not a date")},
                        {"BRIXSceneToLoadName", std::string("Nowhere")},
                        {"StoreBackScene", std::string("../Splash")},
                        {"ProductBackScene", std::string("")}}};
    return {
        {"Fresh", {}},
        {"BelowOne",
         [] {
             StorePreset::Values low;
             for (const char* key : {"UnlockedLevelsCount", "UnlockedLevelsCountTraining", "SelectedLevel",
                                     "SelectedTrainingLevel", "NextDailyRewardToShowIndex", "QualityLevel"})
                 low.emplace_back(key, -5);
             return low;
         }()},
        {"IntMin", all(INT_MIN)},
        {"IntMax", all(INT_MAX)},
        nonFinite,
        beyond};
}

void Apply(const StorePreset& preset) {
    for (const auto& [key, value] : preset.values) {
        if (const int* i = std::get_if<int>(&value))
            Prefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            Prefs::SetFloat(key, *f);
        else
            Prefs::SetString(key, std::get<std::string>(value));
    }
}

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    for (const StorePreset& preset : StorePresets()) names.push_back(preset.name);
    return names;
}

class EveryScene : public AppWorld,
                   public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        RegisterGameTypes();
        SetUrlOpenerProgram("true");  // link buttons: no browser
    }
    void TearDown() override {
        SetUrlOpenerProgram("");
        Application::Reset();  // an exit dialogue's "yes" asked to quit
        AppWorld::TearDown();
    }
};

TEST_P(EveryScene, SurvivesEveryControlBeingPressed) {
    const auto& [presetName, scene] = GetParam();
    for (const StorePreset& preset : StorePresets()) {
        if (preset.name == presetName) Apply(preset);
    }
    Load(scene);
    world.Simulate(0.5);
    std::set<std::string> pressed;
    // Presses one control not pressed before, lets the scene react, and starts over, so controls
    // that appear after a press (dialogues, panels) are pressed too; stops when the scene changes
    // or the game quits.
    for (int round = 0; round < 200; ++round) {
        if (Scene() != scene || Application::quitRequested()) break;
        // In path order, so every run presses the same controls in the same order.
        GameObject* next = nullptr;
        for (GameObject* go : world.engine.AllObjects()) {
            if (!go->GetComponent<Selectable>() || pressed.count(go->Path())) continue;
            if (EventSystem::ProbeClick(go).status != ClickStatus::Clickable) continue;
            if (!next || go->Path() < next->Path()) next = go;
        }
        if (!next) break;
        pressed.insert(next->Path());
        ClickProbe probe = EventSystem::ProbeClick(next);
        Input::FeedPointerPosition(probe.screenPoint);
        Input::FeedPointerButton(0, true);
        world.Step();
        Input::FeedPointerButton(0, false);
        world.Simulate(0.3);
    }
    // From a fresh install the splash, the loading screen and a first cut scene have nothing to
    // press; the others do.
    static const std::set<std::string> kWithoutControls = {"BRIXInGameLoading", "CutScene", "Splash"};
    if (presetName == "Fresh") {
        EXPECT_EQ(pressed.empty(), kWithoutControls.count(scene) == 1) << scene;
    }
    // Whatever the presses started (a scene change, a dialogue) runs on without trouble.
    world.Simulate(2.0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene,
                         ::testing::Combine(::testing::ValuesIn(PresetNames()),
                                            ::testing::ValuesIn(SceneNames())),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, std::string>>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace gw::test
