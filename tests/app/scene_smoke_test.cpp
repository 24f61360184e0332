// Every shipped scene survives a player pressing everything on it: each control that can be
// clicked is clicked, from a fresh install, while the scene stays the same one.

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/app_test_support.h"
#include "platform/core/application.h"
#include "platform/net/open_url.h"
#include "platform/ui/selectable.h"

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

class EveryScene : public AppWorld, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        SetUrlOpenerProgram("true");  // link buttons: no browser
    }
    void TearDown() override {
        SetUrlOpenerProgram("");
        Application::Reset();  // an exit dialogue's "yes" asked to quit
        AppWorld::TearDown();
    }
};

TEST_P(EveryScene, SurvivesEveryControlBeingPressed) {
    const std::string scene = GetParam();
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
    // The splash, the loading screen and a first cut scene have nothing to press; the others do.
    static const std::set<std::string> kWithoutControls = {"BRIXInGameLoading", "CutScene", "Splash"};
    EXPECT_EQ(pressed.empty(), kWithoutControls.count(scene) == 1) << scene;
    // Whatever the presses started (a scene change, a dialogue) runs on without trouble.
    world.Simulate(2.0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace gw::test
