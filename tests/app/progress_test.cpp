/*
 * Checks how finished levels turn into stored progress, and how stored progress decides what the
 * selection scene opens. The first fixture builds a screens handler and its panels in code and
 * calls it as gameplay and the buttons would; the second loads the LevelSelection scene on counts
 * written beforehand. Prefs is the link between the two halves: the handler tests mostly read what
 * was written there, while the panel tests write it and look at buttons, locks and popups. Stored
 * values therefore have to be in place before the call or the load that reads them.
 */
#include <algorithm>
#include <climits>

#include "app/app_test_support.h"
#include "app/gameplay_screens_handler.h"
#include "app/mode_selection_script.h"
#include "platform/ui/button.h"

namespace gw::test {
namespace {

/// A gameplay scene's screens handler with its three panels, built in code.
class GameplayScreens : public AppWorld {
protected:
    // The panels have to exist before the first step, because the handler looks them up by name
    // when it starts. The gift card screen is not looked up: it is handed over through a field and
    // hidden here, so a test that later finds it active knows that the handler opened it.
    void SetUp() override {
        AppWorld::SetUp();
        handler = GameObject::Create("Logic")->AddComponent<GameplayScreensHandler>();
        for (const char* name : {"PauseScreen", "GameCompleteScreen", "GameFailScreen"})
            GameObject::Create(name);
        gift = GameObject::Create("GiftCardScreen");
        gift->SetActive(false);
        handler->RandomCardScreen = gift;
        world.Step();
    }
    // The panels are created without a parent, so a name with a leading slash is the full path.
    // activeSelf is the panel's own flag.
    bool Shown(const char* name) { return At(std::string("/") + name)->activeSelf(); }

    // Both pointers refer to objects of the test world, which the fixture does not delete; SetUp
    // fills them anew for each test.
    GameplayScreensHandler* handler = nullptr;
    GameObject* gift = nullptr;
};

TEST_F(GameplayScreens, StartFindsThePanelsByNameAndHidesThem) {
    EXPECT_EQ(GameplayScreensHandler::Instance.Get(), handler);
    EXPECT_EQ(handler->GCScreen.Get(), At("/GameCompleteScreen"));
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_FALSE(Shown("GameCompleteScreen"));
    EXPECT_FALSE(Shown("GameFailScreen"));
}

TEST_F(GameplayScreens, CompletionAppliesTheUnlockRuleOnce) {
    // selected is a zero-based index, while unlocked and total are counts. expected is the
    // unlocked count after completion.
    struct Case {
        const char* what;
        int mode, selected, unlocked, total, expected;
    };
    // A level unlocks the next one when it is the highest open level and not the last. Selected 2
    // with 3 unlocked is the highest, since 2 + 1 = 3, so the count becomes 4; selected 1 with 3
    // unlocked leaves it at 3. Selected 9 of 10 has nothing after it. In the row with INT_MAX
    // selected and INT_MIN unlocked, a sum that wrapped round would equal the unlocked count and
    // look like the highest level.
    const Case cases[] = {
        {"training, fresh install", 0, 0, 1, 5, 2},
        {"training, highest unlocked", 0, 2, 3, 5, 4},
        // The fifth lesson opens the other five: the list grows to ten and the sixth unlocks.
        {"training, fifth of five", 0, 4, 5, 5, 6},
        {"training, sixth of ten", 0, 5, 6, 10, 7},
        {"training, last of ten", 0, 9, 10, 10, 10},
        {"training, fifth replayed with ten open", 0, 4, 8, 10, 8},
        {"training, older lesson", 0, 1, 3, 5, 3},
        {"train track, highest unlocked", 1, 3, 4, 11, 5},
        {"train track, older level", 1, 1, 4, 11, 4},
        {"road, last level", 2, 10, 11, 11, 11},
        {"road, highest unlocked", 2, 8, 9, 11, 10},
        // Stored values at the limits: nothing wraps, nothing unlocks.
        {"training, selected at the limit", 0, INT_MAX, INT_MIN, 5, INT_MIN},
        {"road, every count at the limit", 2, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"road, total at the lowest", 2, 0, 1, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys left by the previous case would otherwise leak into this one.
        Prefs::DeleteAll();
        // Mode 0 has its own set of keys; modes 1 and 2 share the other set.
        const bool training = c.mode < 1;
        Prefs::SetInt("ModeSelection", c.mode);
        Prefs::SetInt(training ? "SelectedTrainingLevel" : "SelectedLevel", c.selected);
        Prefs::SetInt(training ? "UnlockedLevelsCountTraining" : "UnlockedLevelsCount", c.unlocked);
        Prefs::SetInt(training ? "TotalTrainingLevels" : "TotalLevels", c.total);
        // The other set is set up as if it were due an unlock: it must not move.
        Prefs::SetInt(training ? "UnlockedLevelsCount" : "UnlockedLevelsCountTraining", 1);
        Prefs::SetInt(training ? "TotalLevels" : "TotalTrainingLevels", 11);
        // A visible completion screen marks the level as over, and further completions are then
        // ignored. Without hiding it, every case after the first would leave its counts untouched.
        handler->GCScreen->SetActive(false);

        // The static and the non-static entry points lead to the same completion, so the second
        // and third calls must find the level already over.
        GameplayScreensHandler::LevelDidCompleted();
        GameplayScreensHandler::LevelDidCompleted();
        handler->LevelDidCompletedNonStatic();
        EXPECT_EQ(Prefs::GetInt(training ? "UnlockedLevelsCountTraining" : "UnlockedLevelsCount"),
                  c.expected);
        EXPECT_EQ(Prefs::GetInt(training ? "UnlockedLevelsCount" : "UnlockedLevelsCountTraining"), 1);
        // The total changes in one situation: index 4 completed while the list holds 5, which
        // makes it 10. The same lesson replayed with a total of 10 leaves the total alone.
        EXPECT_EQ(Prefs::GetInt(training ? "TotalTrainingLevels" : "TotalLevels"),
                  training && c.selected == 4 && c.total == 5 ? 10 : c.total)
            << "only the fifth lesson of five grows the training list";
        EXPECT_TRUE(Shown("GameCompleteScreen"));
        EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    }
}

TEST_F(GameplayScreens, CompletionAndFailureAreExclusiveTheFirstWins) {
    // Mode and selected level stay unset, which the handler takes as training and level 0. With a
    // count of 1 that is the highest open lesson, so a completion that counts would raise it to 2.
    Prefs::SetInt("UnlockedLevelsCountTraining", 1);
    Prefs::SetInt("TotalTrainingLevels", 5);
    // Failure comes first here, so the completion after it must change neither the panels nor the
    // count.
    GameplayScreensHandler::LevelDidFailed();
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_TRUE(Shown("GameFailScreen"));
    EXPECT_FALSE(Shown("GameCompleteScreen"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 1) << "a lost level unlocks nothing";
    EXPECT_TRUE(GameplayScreensHandler::LevelIsOver());

    // Hiding the failure panel by hand makes the level count as running again, which lets the same
    // test try the opposite order.
    handler->GFScreen->SetActive(false);
    GameplayScreensHandler::LevelDidCompleted();
    GameplayScreensHandler::LevelDidFailed();
    EXPECT_TRUE(Shown("GameCompleteScreen"));
    EXPECT_FALSE(Shown("GameFailScreen"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 2);
}

TEST_F(GameplayScreens, GiftCardComesFirstAndCompletionFollowsWhenItIsDone) {
    // With this flag set, completion happens in two stages. The first call opens the gift card and
    // slows the game, but the unlock and the completion screen wait until the card is reported as
    // given.
    handler->GiveCardOnLevelComplete = true;
    Prefs::SetInt("UnlockedLevelsCountTraining", 1);
    Prefs::SetInt("TotalTrainingLevels", 5);
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_FALSE(Shown("GameCompleteScreen"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    // Reporting the gift closes the card and carries out the completion that was held back, so the
    // count moves from 1 to 2 at this point and not earlier.
    handler->GiftDidGivenNonStatic();
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_TRUE(Shown("GameCompleteScreen"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 2);
    EXPECT_TRUE(Log::Contains("Gift Did Given Non Static"));
}

TEST_F(GameplayScreens, PauseResumeAndFailure) {
    handler->PauseButtonPressed();
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    // A second press while paused must change nothing: the scale is set to 0.01, not multiplied
    // again.
    handler->PauseButtonPressed();
    EXPECT_TRUE(Shown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    // Gameplay slows to a near stop, not a freeze: 0.02 s of game time per 2 s.
    const float before = Time::time;
    // Simulate counts unscaled seconds, so 2.0 at a scale of 0.01 advances Time::time by 0.02.
    world.Simulate(2.0);
    EXPECT_NEAR(Time::time - before, 0.02f, 1e-3f);
    handler->ResumeButtonPressed();
    EXPECT_FALSE(Shown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // Resuming a game that is not paused has to be harmless too.
    handler->ResumeButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    GameplayScreensHandler::LevelDidFailed();
    EXPECT_TRUE(Shown("GameFailScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    // Restart has to lift the slow-down that the failure screen applied, or the next scene would
    // start at a hundredth of its speed. The target scene is passed on by name in the key that the
    // loading scene reads.
    handler->RestartButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Prefs::GetString("BRIXSceneToLoadName"), "Gameplay");
}

TEST_F(GameplayScreens, NextMovesOnUntilTheLastLevelThenReplaysIt) {
    // selected and expected are zero-based, total is a count. The next index is taken while it is
    // below the total: 9 of 11 moves to 10, but 10 of 11 stays because 11 would be past the end.
    // Index 4 shows that training depends on the stored total: it stays with 5 lessons and moves
    // to 5 with 10.
    struct Case {
        bool training;
        int selected, total, expected;
    };
    for (const Case& c : {Case{false, 3, 11, 4}, Case{false, 9, 11, 10}, Case{false, 10, 11, 10},
                          Case{true, 0, 5, 1}, Case{true, 4, 5, 4}, Case{true, 4, 10, 5}, Case{true, 8, 10, 9}}) {
        SCOPED_TRACE(std::to_string(c.selected) + (c.training ? " training" : " construction"));
        const char* key = c.training ? "SelectedTrainingLevel" : "SelectedLevel";
        Prefs::SetInt(key, c.selected);
        Prefs::SetInt(c.training ? "TotalTrainingLevels" : "TotalLevels", c.total);
        // Just one level is open, so a move to index 4 or 10 shows that the button does not
        // consult this count.
        Prefs::SetInt(c.training ? "UnlockedLevelsCountTraining" : "UnlockedLevelsCount", 1);
        // The slow-down of a result screen is set again for each case, so the normal speed checked
        // below must come from the button press.
        Time::timeScale = 0.01f;
        if (c.training)
            handler->NextLevelButtonForTrainingLevelsPressed();
        else
            handler->NextLevelButtonPressed();
        EXPECT_EQ(Prefs::GetInt(key), c.expected) << "next ignores the unlocked count";
        EXPECT_EQ(Prefs::GetString("BRIXSceneToLoadName"), c.training ? "GameplayTraining" : "Gameplay");
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    }
}

// Index 9 of 10 ends the training for good, unlike index 4 of 5, which is replayed. The selected
// lesson stays as it was, and the stored flag tells the selection scene to announce the end of the
// training.
TEST_F(GameplayScreens, NextAfterTheLastOfTenLessonsGoesBackToTheTrainingList) {
    Prefs::SetInt("ModeSelection", 0);
    Prefs::SetInt("SelectedTrainingLevel", 9);
    Prefs::SetInt("TotalTrainingLevels", 10);
    Time::timeScale = 0.01f;
    handler->NextLevelButtonForTrainingLevelsPressed();
    EXPECT_EQ(Prefs::GetInt("SelectedTrainingLevel"), 9);
    EXPECT_EQ(Prefs::GetString("BRIXSceneToLoadName"), "LevelSelection");
    EXPECT_EQ(Prefs::GetInt("TrainingJustCompleted"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

/// The mode panel as the selection scene opens it, for stored unlock counts.
class ModePanel : public AppWorld {
protected:
    // Reads the button's own state, even when something lies over it. Probe, in contrast, asks
    // whether a press would reach the button, so an interactable button under an open popup is not
    // clickable.
    bool Interactable(const std::string& path) { return Get<Button>(path)->IsInteractable(); }
};

TEST_F(ModePanel, ModesOpenAtTheirThresholds) {
    // Both counts are inputs stored before the scene loads; the rest is what the panel must then
    // show.
    struct Case {
        int training, construction;
        bool trainTrack, road, popup;
        const char* heading;
    };
    // The rows stand on both sides of each threshold. Train track opens when the training count
    // goes from 2 to 3, road when the construction count goes from 3 to 4.
    const Case cases[] = {
        {0, 0, false, false, false, "Unlock Mode !!"},  {2, 0, false, false, false, "Unlock Mode !!"},
        {3, 1, true, false, true, "Congratulations!!"}, {5, 3, true, false, true, "Congratulations!!"},
        {5, 4, true, true, true, "Congratulations!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("training " + std::to_string(c.training) + ", construction " +
                     std::to_string(c.construction));
        Prefs::DeleteAll();
        Prefs::SetInt("UnlockedLevelsCountTraining", c.training);
        Prefs::SetInt("UnlockedLevelsCount", c.construction);
        // The panel reads the counts as the scene starts, so they are written first.
        Load("LevelSelection");
        EXPECT_TRUE(Interactable("/Canvas/ModesPanel/TrainingMode"));
        EXPECT_EQ(Interactable("/Canvas/ModesPanel/TrainTrackMode"), c.trainTrack);
        EXPECT_EQ(Interactable("/Canvas/ModesPanel/RoadMode"), c.road);
        EXPECT_EQ(At("/Canvas/ModesPanel/TrainTrackLock")->activeSelf(), !c.trainTrack);
        EXPECT_EQ(At("/Canvas/ModesPanel/RoadLock")->activeSelf(), !c.road);
        EXPECT_EQ(At("/Canvas/UnlockPopup")->activeSelf(), c.popup);
        EXPECT_EQ(TextAt("/Canvas/UnlockPopup/Window/Heading"), c.heading);
        // This key appears once the road mode has opened; its mere presence is what is checked.
        EXPECT_EQ(Prefs::HasKey("onceApeared"), c.road);
        // A closed mode's lock lies over it and takes the press.
        EXPECT_EQ(Probe("/Canvas/ModesPanel/RoadMode") == ClickStatus::Clickable, c.road && !c.popup);
    }
}

TEST_F(ModePanel, AnUnlockCountBelowOneIsRepairedToOneAndStored) {
    // Zero, an ordinary negative number and the lowest int all have to end up as 1, since a list
    // without an open level would leave the player nothing to start.
    for (int stored : {0, -5, INT_MIN}) {
        SCOPED_TRACE(stored);
        Prefs::DeleteAll();
        Prefs::SetInt("UnlockedLevelsCountTraining", stored);
        Prefs::SetInt("UnlockedLevelsCount", stored);
        Load("LevelSelection");
        auto* modes = Get<ModeSelectionScript>("/SelectionLogic");
        modes->SelectedModeLevels(0);
        // The lists replace the mode panel after a delay of between 0.1 and 0.2 s, so the locks
        // are read after it has passed.
        world.Simulate(0.2);
        EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCountTraining"), 1);
        EXPECT_FALSE(At("/Canvas/TrainingList/Lesson1/Lock")->activeSelf());
        EXPECT_TRUE(At("/Canvas/TrainingList/Lesson2/Lock")->activeSelf());
        // Each count is checked after its own list has been opened: training through mode 0,
        // construction through mode 1.
        modes->SelectedModeLevels(1);
        world.Simulate(0.2);
        EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), 1);
        EXPECT_EQ(Probe("/Canvas/ConstructionPanel/SimpleButtons/Level1"), ClickStatus::Clickable);
        EXPECT_TRUE(At("/Canvas/ConstructionPanel/SimpleButtons/Level2/Lock")->activeSelf());
    }
}

TEST_F(ModePanel, RoadUnlockWithoutAnnouncementStillOpensTheMode) {
    // The training count stays unset: four open construction levels are enough for the road mode.
    Prefs::SetInt("UnlockedLevelsCount", 4);
    Load("LevelSelection");
    auto* modes = Get<ModeSelectionScript>("/SelectionLogic");
    EXPECT_FALSE(modes->onceTrained);
    // A scene without the announcement: the mode button opens, the popup stays closed.
    Prefs::DeleteAll();
    Prefs::SetInt("UnlockedLevelsCount", 4);
    Load("LevelSelection");
    modes = Get<ModeSelectionScript>("/SelectionLogic");
    modes->once = false;
    // Loading has already run Start once. The lock and the popup are put back by hand, because a
    // popup left open by the load would be mistaken for one opened while once is false.
    At("/Canvas/ModesPanel/RoadLock")->SetActive(true);
    At("/Canvas/UnlockPopup")->SetActive(false);
    modes->Start();
    EXPECT_TRUE(Interactable("/Canvas/ModesPanel/RoadMode"));
    EXPECT_FALSE(At("/Canvas/UnlockPopup")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("onceApeared"), 1);
}

TEST_F(ModePanel, ChoosingAModeStoresItAtOnceAndSwapsThePanelsLater) {
    // Three open lessons unlock the train track mode, and its announcement then lies over the
    // panel. It has to be closed before the mode button can be clicked.
    Prefs::SetInt("UnlockedLevelsCountTraining", 3);
    Load("LevelSelection");
    Click("/Canvas/UnlockPopup/Window/OkButton");
    Click("/Canvas/ModesPanel/TrainTrackMode");
    EXPECT_EQ(Prefs::GetInt("ModeSelection"), 1);
    EXPECT_TRUE(At("/Canvas/ModesPanel")->activeSelf());
    // The mode is stored with the click, but at 0.1 s the old panel is still up; at 0.2 s it has
    // gone.
    world.Simulate(0.1);
    EXPECT_TRUE(At("/Canvas/ModesPanel")->activeSelf());
    world.Simulate(0.1);
    EXPECT_FALSE(At("/Canvas/ModesPanel")->activeSelf());
    EXPECT_FALSE(At("/Canvas/ModesTitle")->activeSelf());
    EXPECT_TRUE(At("/Canvas/ConstructionPanel/TrainTrackTitle")->activeSelf());
    // Levels 0-5 are this mode's: shown, with only level 0 open on a fresh list.
    for (int j = 1; j <= 11; ++j) {
        SCOPED_TRACE(j);
        const std::string button = "/Canvas/ConstructionPanel/SimpleButtons/Level" + std::to_string(j);
        // Button names count from 1 and level indexes from 0, so Level1 to Level6 are the levels 0
        // to 5.
        EXPECT_EQ(At(button)->activeSelf(), j <= 6);
        EXPECT_EQ(At(button + "/Lock")->activeSelf(), j > 1);
        if (j <= 6) {
            EXPECT_EQ(Probe(button), j == 1 ? ClickStatus::Clickable : ClickStatus::NotInteractable);
        }
    }
    // Opening the list on a store without these keys writes both.
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalLevels"), 11);
}

TEST_F(ModePanel, TheTrainingListShowsFiveLessonsUntilTheFifthIsDoneThenTen) {
    struct Case {
        int storedTotal, unlocked;
        int shown;
    };
    // Ten lessons show if the stored total is 10 or more than five are unlocked; otherwise five
    // show. A stored 5 with 7 unlocked gives 10, while 5 with 5 unlocked stays at 5.
    const Case cases[] = {
        {0, 0, 5},    // fresh install
        {5, 5, 5},    // the fifth is open, not yet done
        {10, 6, 10},  // the fifth done: the list has grown
        {5, 7, 10},   // progress from before the list grew keeps every lesson it opened
        {10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedTotal) + " stored, " + std::to_string(c.unlocked) + " unlocked");
        Prefs::DeleteAll();
        Prefs::SetInt("TotalTrainingLevels", c.storedTotal);
        Prefs::SetInt("UnlockedLevelsCountTraining", c.unlocked);
        Load("LevelSelection");
        At("/Canvas/UnlockPopup")->SetActive(false);  // the mode's announcement, read and closed
        Get<ModeSelectionScript>("/SelectionLogic")->SelectedModeLevels(0);
        world.Simulate(0.2);
        // The total is corrected in the store as well as on screen, so 0 becomes 5 and an outdated
        // 5 becomes 10.
        EXPECT_EQ(Prefs::GetInt("TotalTrainingLevels"), c.shown);
        // An unlocked count of 0 is raised to 1 when the list opens, so the first lesson is
        // expected to be open.
        const int open = std::max(c.unlocked, 1);
        for (int j = 1; j <= 10; ++j) {
            SCOPED_TRACE(j);
            const std::string button = "/Canvas/TrainingList/Lesson" + std::to_string(j);
            // Hidden lessons must exist in the scene too. The assertion stops the test before a
            // missing one is dereferenced.
            ASSERT_NE(world.engine.FindByPath(button), nullptr);
            EXPECT_EQ(world.engine.FindByPath(button)->activeSelf(), j <= c.shown);
            if (j <= c.shown) {
                EXPECT_EQ(Probe(button), j <= open ? ClickStatus::Clickable : ClickStatus::NotInteractable);
            }
        }
    }
}

TEST_F(ModePanel, BackFromTheLastLessonTheTrainingListSaysTheTrainingIsComplete) {
    Prefs::SetInt("UnlockedLevelsCountTraining", 10);
    Prefs::SetInt("TotalTrainingLevels", 10);
    // This is the flag that the next button stores after the tenth lesson.
    Prefs::SetInt("TrainingJustCompleted", 1);
    Load("LevelSelection");
    EXPECT_TRUE(At("/Canvas/UnlockPopup")->activeSelf());
    EXPECT_EQ(TextAt("/Canvas/UnlockPopup/Window/Message"), "Training complete! You have finished all ten lessons.");
    // No mode is chosen here: the flag alone swaps the mode panel for the training list, after the
    // usual delay.
    world.Simulate(0.2);
    EXPECT_TRUE(At("/Canvas/TrainingList")->activeSelf());
    EXPECT_FALSE(At("/Canvas/ModesPanel")->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TrainingJustCompleted"), 0) << "said once";
    // With the flag back at 0, a second load starts on the mode panel as usual.
    Load("LevelSelection");
    EXPECT_NE(TextAt("/Canvas/UnlockPopup/Window/Message"), "Training complete! You have finished all ten lessons.");
    EXPECT_TRUE(At("/Canvas/ModesPanel")->activeSelf());
}

}  // namespace
}  // namespace gw::test
