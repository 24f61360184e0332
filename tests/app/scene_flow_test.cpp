/*
 * Follows the player from scene to scene: main menu, level lists, cut scene and the loading screen
 * between them, along with the fade and icon components. Whatever chooses a scene stores its name
 * under BRIXSceneToLoadName, and the loading scene reads that key and loads the target, so many
 * checks look at the key instead of waiting for the target. Time advances through Step and
 * Simulate. The background load test also needs real time, because its worker thread runs beside
 * the frames.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "app/app_test_support.h"
#include "app/canvas_fade.h"
#include "app/level_selection_for_training_mode.h"
#include "app/loading_animation_selector.h"
#include "app/selection_scene_buttons.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace gw::test {
namespace {

/// The game's scene files, plus a scene "Target" whose background load runs on a worker thread at
/// the pace the test sets: it reports `reported` as its progress until `release` is set.
class GatedSource : public SceneSource {
public:
    // Shares ownership of the file source, which therefore lives at least as long as this wrapper.
    explicit GatedSource(std::shared_ptr<FileSceneSource> files) : m_files(std::move(files)) {}

    // Target has to be reported as existing, because the loading scene falls back to the main menu
    // for a name that is no scene.
    bool HasScene(std::string_view name) const override {
        return name == "Target" || m_files->HasScene(name);
    }
    // For Target this loops on the worker thread, copying the test's value into progress about
    // once a millisecond. Setting release is the only way out, so a test must set it before it
    // ends; a fatal assertion ahead of that would leave the worker looping.
    std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::atomic<float>& progress,
                                           std::string& error) const override {
        if (name != "Target") return m_files->Prepare(name, progress, error);
        while (!release.load()) {
            progress.store(reported.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto prepared = std::make_unique<PreparedScene>();
        prepared->name = name;
        return prepared;
    }
    // The object is created here and not in Prepare, which may be running beside the frames on a
    // worker thread.
    bool Build(const PreparedScene& prepared, std::string& error) const override {
        if (prepared.name != "Target") return m_files->Build(prepared, error);
        GameObject::Create("TargetRoot");
        return true;
    }

    // Atomic because the test writes both values while the worker reads them.
    mutable std::atomic<float> reported{0.0f};
    mutable std::atomic<bool> release{false};

private:
    std::shared_ptr<FileSceneSource> m_files;
};

class SceneFlow : public AppWorld {};

TEST_F(SceneFlow, LoadingScreenFollowsTheBackgroundLoad) {
    auto source = std::make_shared<GatedSource>(std::make_shared<FileSceneSource>(GW_TEST_ASSETS_DIR));
    world.engine.SetSceneSource(source);
    // Without a worker thread, the loop in Prepare would hold up the very thread that has to set
    // release.
    world.engine.SetThreadedLoads(true);
    Time::timeScale = 0.01f;  // a pause left over from the previous scene
    Prefs::SetString("BRIXSceneToLoadName", "Target");
    Load("BRIXInGameLoading");
    const std::string screen = "/Canvas/LoadingScreen";
    // These pointers belong to the loading scene and are not used after Target has replaced it.
    Image* fill = Get<Image>(screen + "/ProgressBar/Fill");
    Transform* underline = At(screen + "/ProgressBar/Underline")->transform();
    EXPECT_EQ(Time::timeScale, 1.0f) << "the loading screen ends any pause";
    EXPECT_TRUE(At(screen)->activeSelf());
    EXPECT_TRUE(Get<CanvasGroup>(screen)->blocksRaycasts);
    EXPECT_EQ(TextAt(screen + "/Percentage"), "0");

    // The background load starts after 1 s; until then nothing moves but the fades.
    world.Simulate(0.95);
    EXPECT_EQ(TextAt(screen + "/Percentage"), "0");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>(screen)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("/Canvas/BlackGui")->alpha, 0.0f);

    // Progress 0.5 of the file is 0.45 of the operation: "45", and the fill shows 0.1 more.
    // The worker thread passes the progress on in its own time: frames run until it shows (a busy
    // machine may take a while), at most 5 s of real time.
    auto stepUntilShown = [&](const std::string& percentage) {
        // The limit is in real time, since the worker does not follow the simulated clock. If it
        // runs out, the loop simply ends and the check after the call reports the wrong
        // percentage.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (TextAt(screen + "/Percentage") != percentage && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step();
        }
        world.Step();
    };
    source->reported = 0.5f;
    // Together with the 0.95 s before, this passes the 1 s mark at which the load begins.
    world.Simulate(0.1);
    stepUntilShown("45");
    EXPECT_EQ(TextAt(screen + "/Percentage"), "45");
    EXPECT_NEAR(fill->fillAmount, 0.55f, 1e-5f);
    EXPECT_NEAR(underline->localScale().x, 0.55f, 1e-5f);

    // At the operation's 0.9 the fill is full; the new scene replaces the loading scene once ready.
    source->reported = 1.0f;
    // A full file progress of 1.0 is 0.9 of the operation, hence the text 90, and the extra 0.1
    // brings the fill to 1.0. The scene cannot change yet because release is still unset.
    stepUntilShown("90");
    EXPECT_EQ(TextAt(screen + "/Percentage"), "90");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(Scene(), "BRIXInGameLoading");
    source->release = true;
    // Bounded, so that a load that never finishes fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 5000 && Scene() != "Target"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    EXPECT_EQ(Scene(), "Target");
    EXPECT_NE(world.engine.FindByPath("/TargetRoot"), nullptr);
}

TEST_F(SceneFlow, AStoredNameThatIsNoSceneLoadsTheMainMenuInstead) {
    for (const char* stored : {"", "Nowhere"}) {
        Prefs::SetString("BRIXSceneToLoadName", stored);
        Load("BRIXInGameLoading");
        // The loop leaves as soon as the menu is up; 600 frames are the limit, with room for the 1
        // s wait before the load.
        for (int i = 0; i < 600 && Scene() != "MainMenu"; ++i) world.Step();
        EXPECT_EQ(Scene(), "MainMenu") << "stored \"" << stored << "\"";
    }
}

TEST_F(SceneFlow, FirstVisitShowsItsObjectOnlyOnceAndAfterTheScreensThatCoverTheMenu) {
    Load("MainMenu");
    // The visit is recorded during the load, before the welcome has been shown.
    EXPECT_EQ(Prefs::GetInt("MainMenu"), 1);
    // The daily reward of a fresh install comes first; the welcome waits for it to close.
    world.Step(3);
    ASSERT_NE(world.engine.FindByPath("/Canvas/DailyRewardDialogue/Dialogue(Clone)"), nullptr);
    EXPECT_FALSE(At("/Canvas/Welcome")->activeSelf());
    Click("/Canvas/DailyRewardDialogue/Dialogue(Clone)/Window/CloseButton");
    world.Step();
    EXPECT_TRUE(At("/Canvas/Welcome")->activeSelf());
    // The key stored by the first visit keeps the welcome hidden this time.
    Load("MainMenu");
    world.Step();
    EXPECT_FALSE(At("/Canvas/Welcome")->activeSelf());
    // Clearing the store brings the welcome back but not the daily reward, so the note that the
    // reward was offered is kept outside Prefs. With no reward in the way, the welcome shows after
    // a single step.
    Prefs::DeleteAll();
    Load("MainMenu");  // the daily reward was offered in this run already
    world.Step();
    EXPECT_TRUE(At("/Canvas/Welcome")->activeSelf()) << "a cleared store is a first visit again";
}

TEST_F(SceneFlow, CanvasFadeMovesOpacityAtItsSpeedAndKeepsItsFlags) {
    GameObject* go = GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* fade = go->AddComponent<CanvasFade>();
    world.Step();
    fade->FadeIn();  // already fully visible: stays so
    world.Simulate(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    fade->FadeOut();
    // Opacity falls by 1.5 per second, so a third of a second takes it from 1 to 0.5. The
    // tolerance allows for whole frames.
    world.Simulate(1.0 / 3.0);  // half of a full fade of 1/1.5 s
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    // Another 0.5 s would take off 0.75, more than is left, so this also shows that opacity stops
    // at 0.
    world.Simulate(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The flags still name the last direction after the fade has reached its end.
    EXPECT_TRUE(fade->TextOut);
    EXPECT_FALSE(fade->TextIn);
    // On scaled time: a paused game does not fade.
    fade->FadeIn();
    Time::timeScale = 0.0f;
    world.Simulate(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(SceneFlow, AnimationSelectorShowsTheChosenTaggedIcon) {
    GameObject* root = GameObject::Create("Icons");
    auto* selector = root->AddComponent<LoadingAnimationSelector>();
    // The index counts tagged children only. Caption sits between Gear and Truck without a tag, so
    // index 1 is Truck although it is the third child.
    selector->LoadedAnimationIndex = 1;
    GameObject* a = GameObject::Create("Gear", root->transform());
    GameObject* plain = GameObject::Create("Caption", root->transform());
    GameObject* b = GameObject::Create("Truck", root->transform());
    GameObject* c = GameObject::Create("Wheel", root->transform());
    for (GameObject* icon : {a, b, c}) icon->tag = "AnimatedIcon";
    Log::ClearCaptured();
    world.Step();
    EXPECT_EQ(selector->names, (std::vector<std::string>{"Gear", "Truck", "Wheel"}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(plain->activeSelf()) << "untagged children are left alone";
    EXPECT_TRUE(Log::Contains("Havent Finalized Loading Screen Animation Yet !!"));

    // Finalize removes the tagged icons that were not chosen. Gear and Wheel go, while Truck and
    // the untagged Caption remain, which makes two children.
    selector->Finalize();
    EXPECT_EQ(root->transform()->childCount(), 2);
    // Drops the reminder logged before, so the last check sees just what the finalized selector
    // writes.
    Log::ClearCaptured();
    world.Step();
    EXPECT_EQ(selector->names, (std::vector<std::string>{"Truck"}));
    // The names are gathered again from the remaining children. Truck is now the sole entry, so
    // the index has to move from 1 to 0 to keep pointing at it.
    EXPECT_EQ(selector->LoadedAnimationIndex, 0);
    EXPECT_TRUE(b->activeSelf()) << "the kept icon is still the one shown";
    EXPECT_FALSE(Log::Contains("Havent Finalized"));
}

TEST_F(SceneFlow, ChosenLevelsGoThroughTheLoadingSceneToTheirGameplay) {
    Load("LevelSelection");
    auto* training = Get<LevelSelectionForTrainingMode>("/Canvas/TrainingList");
    auto* construction = Get<SelectionSceneButtons>("/Canvas/ConstructionPanel");
    struct Case {
        bool training;
        int level;
        const char* scene;
    };
    // Training level 0 is the one that goes through the cut scene first. No frame runs inside the
    // loop, so the scene change waits for the step after it and both list pointers stay usable for
    // all five cases.
    for (const Case& c :
         {Case{true, 0, "CutScene"}, Case{true, 1, "GameplayTraining"}, Case{true, 4, "GameplayTraining"},
          Case{false, 0, "Gameplay"}, Case{false, 10, "Gameplay"}}) {
        SCOPED_TRACE(std::string(c.training ? "training " : "construction ") + std::to_string(c.level));
        if (c.training)
            training->LevelDidSelected(c.level);
        else
            construction->LevelDidSelected(c.level);
        EXPECT_EQ(Prefs::GetInt(c.training ? "SelectedTrainingLevel" : "SelectedLevel"), c.level);
        EXPECT_EQ(Prefs::GetString("BRIXSceneToLoadName"), c.scene);
    }
    world.Step();
    EXPECT_EQ(Scene(), "BRIXInGameLoading");
}

TEST_F(SceneFlow, CutSceneHandsOverToTrainingAndCanBeSkippedFromTheSecondViewing) {
    Load("CutScene");
    EXPECT_FALSE(At("/Canvas/SkipButton")->activeSelf());
    // The hand-over falls between 3.5 and 4.5 s: still the cut scene here, the loading scene after
    // one more second.
    world.Simulate(3.5);
    EXPECT_EQ(Scene(), "CutScene");
    world.Simulate(1.0);
    EXPECT_EQ(Prefs::GetString("BRIXSceneToLoadName"), "GameplayTraining");
    EXPECT_EQ(Scene(), "BRIXInGameLoading");

    // The first viewing has been remembered, so the skip button is there from the start and leaves
    // the scene within one step.
    Load("CutScene");
    ASSERT_TRUE(At("/Canvas/SkipButton")->activeSelf());
    Click("/Canvas/SkipButton");
    world.Step();
    EXPECT_EQ(Scene(), "BRIXInGameLoading");
}

TEST_F(SceneFlow, ConstructionListWithoutStylesLocksNothingButStoresTheLevelCount) {
    GameObject* go = GameObject::Create("List");
    auto* list = go->AddComponent<SelectionSceneButtons>();
    // Two null parents stand for a list with no button styles assigned. It marks itself as not
    // used and still stores the level total, but does not create the unlocked count.
    list->LevelButtonStyleParents = {nullptr, nullptr};
    world.Step();
    EXPECT_TRUE(list->NotUsed);
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 11);
    EXPECT_FALSE(Prefs::HasKey("UnlockedLevelsCount"));
}

}  // namespace
}  // namespace gw::test
