// The script runner's input jitter: a person's late presses and long holds, the same per seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/probe.h"
#include "platform/automation/script.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/ui_script_commands.h"
#include "platform/ui/ui_test_support.h"

namespace gw::test {
namespace {

/// What the hands do in one frame: the back key, the pointer button, the stick off centre.
struct Hands {
    bool key = false;
    bool pointer = false;
    bool stick = false;
    bool operator==(const Hands&) const = default;
};

enum class Channel { Key, Pointer, Stick };

/// A stretch of frames something was held: from `start` (frame index), `length` frames.
struct Hold {
    std::int64_t start = 0;
    std::int64_t length = 0;
};

class Jitter : public UiTest {
protected:
    void SetUp() override {
        RegisterUiScriptCommands();
        Probe::Register();
        counter = GameObject::Create("Counter")->AddComponent<Probe>();
        MakeButton("Button", canvasObject, {100, 100, 200, 80}, &clicks);
        GameObject* stickObject = Element("Stick", canvasObject, {600, 100, 200, 200});
        WithImage(stickObject);
        stick = stickObject->AddComponent<OnScreenJoystick>();
        world.Step();
    }

    /// Runs script text, jittered by `seed` when given, and returns the hands frame by frame.
    std::vector<Hands> Run(const std::string& text, std::optional<std::uint32_t> seed) {
        Script script = Script::Parse(text, "test.script", &TypeRegistry::Get());
        EXPECT_TRUE(script.ok()) << text;
        std::vector<Hands> frames;
        std::ostringstream messages;
        ScriptRunner runner(
            world.engine,
            [&] {
                world.Step();
                frames.push_back({Input::GetKey("escape"), Input::GetMouseButton(0), stick->Horizontal() != 0.0f});
            },
            messages);
        if (seed) runner.SetJitter(*seed);
        EXPECT_EQ(runner.Run(script), ScriptRunner::kExitPassed) << messages.str();
        output = messages.str();
        return frames;
    }

    static std::vector<Hold> Holds(const std::vector<Hands>& frames, Channel channel) {
        std::vector<Hold> holds;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Hands& h = frames[i];
            const bool held = channel == Channel::Key ? h.key : channel == Channel::Pointer ? h.pointer : h.stick;
            if (!held) continue;
            const auto at = static_cast<std::int64_t>(i);
            if (!holds.empty() && holds.back().start + holds.back().length == at)
                ++holds.back().length;
            else
                holds.push_back({at, 1});
        }
        return holds;
    }

    int clicks = 0;
    OnScreenJoystick* stick = nullptr;
    Probe* counter = nullptr;  ///< counts its updates: a cue that comes at a frame of its own
    std::string output;
};

constexpr std::int64_t kMaxLateFrames = 18;   // 0.3 s
constexpr std::int64_t kMaxLongerFrames = 24;  // 0.4 s

TEST_F(Jitter, PressesComeLateAndHoldsOnlyGetLongerWithinTheirBounds) {
    struct Case {
        std::string script;
        Channel channel;
    };
    const std::vector<Case> cases = {
        {"key escape", Channel::Key},
        {"key-down escape\nframes 30\nkey-up escape", Channel::Key},
        {"key-down escape\nwait 0.5\nkey-up escape\nkey escape\nkey escape", Channel::Key},
        {"key-up escape\nkey-down escape\nkey-up escape", Channel::Key},  // a key-up of a key not held
        {"click /Canvas/Button", Channel::Pointer},
        {"click /Canvas/Button\nwait 0.2\nclick /Canvas/Button", Channel::Pointer},
        {"axis /Canvas/Stick 1 0\nframes 20\naxis /Canvas/Stick 0 0", Channel::Stick},
        {"axis /Canvas/Stick 0 0\naxis /Canvas/Stick 1 0\nframes 1\naxis /Canvas/Stick 0 0\nframes 3\n"
         "axis /Canvas/Stick -1 0.5\nframes 1\naxis /Canvas/Stick 0 0",
         Channel::Stick},
    };
    std::set<std::int64_t> lateSeen;
    std::set<std::int64_t> longerSeen;
    for (const Case& c : cases) {
        const std::vector<Hold> written = Holds(Run(c.script, std::nullopt), c.channel);
        ASSERT_FALSE(written.empty()) << c.script;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(c.script + "\nseed " + std::to_string(seed));
            const std::vector<Hold> played = Holds(Run(c.script, seed), c.channel);
            ASSERT_EQ(played.size(), written.size());
            for (std::size_t i = 0; i < written.size(); ++i) {
                // The gap before each press (from the start, or the end of the hold before) is
                // the written one plus the reaction.
                const std::int64_t writtenGap =
                    written[i].start - (i == 0 ? 0 : written[i - 1].start + written[i - 1].length);
                const std::int64_t playedGap =
                    played[i].start - (i == 0 ? 0 : played[i - 1].start + played[i - 1].length);
                const std::int64_t late = playedGap - writtenGap;
                const std::int64_t longer = played[i].length - written[i].length;
                EXPECT_GE(late, 0);
                EXPECT_LE(late, kMaxLateFrames);
                EXPECT_GE(longer, 0) << "hold " << i << " got shorter";
                EXPECT_LE(longer, kMaxLongerFrames);
                lateSeen.insert(late);
                longerSeen.insert(longer);
            }
        }
    }
    // The delays spread over their range rather than sitting at one value.
    EXPECT_GT(lateSeen.size(), 10u);
    EXPECT_GT(longerSeen.size(), 12u);
    EXPECT_TRUE(lateSeen.count(0) + lateSeen.count(1) + lateSeen.count(2) > 0);
    EXPECT_TRUE(longerSeen.count(kMaxLongerFrames) + longerSeen.count(kMaxLongerFrames - 1) > 0);
}

TEST_F(Jitter, TheSameSeedPlaysTheSameFramesAndOthersDiffer) {
    const std::string script =
        "key escape\nkey-down escape\nwait 0.25\nkey-up escape\nclick /Canvas/Button\n"
        "axis /Canvas/Stick 0 1\nframes 4\naxis /Canvas/Stick 0 0";
    const std::vector<Hands> first = Run(script, 7u);
    EXPECT_NE(output.find("input jitter seed 7"), std::string::npos) << output;
    EXPECT_EQ(Run(script, 7u), first);
    std::set<std::size_t> lengths;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) lengths.insert(Run(script, seed).size());
    EXPECT_GT(lengths.size(), 1u);
    // Jittered clicks are still clicks: every run above clicked the button once.
    EXPECT_EQ(clicks, 7);
}

TEST_F(Jitter, AKeyHeldUntilACueIsLetGoLateAsAPersonOvershoots) {
    std::set<std::int64_t> overshoots;
    for (std::uint32_t seed = 0; seed <= 10; ++seed) {  // 0: as written
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The cue holds from the frame the counter reaches its mark, whenever the key went down.
        const int mark = counter->updates + 40;
        const std::string script = "key-down escape\nwait-until field /Counter Probe.updates >= " +
                                   std::to_string(mark) + "\nkey-up escape";
        const std::int64_t before = counter->updates;
        const std::vector<Hold> holds =
            Holds(Run(script, seed == 0 ? std::nullopt : std::optional<std::uint32_t>(seed)), Channel::Key);
        ASSERT_EQ(holds.size(), 1u);
        const std::int64_t cue = mark - before - 1;  // the frame index the cue first holds after
        const std::int64_t release = holds[0].start + holds[0].length;
        EXPECT_LE(holds[0].start, kMaxLateFrames);
        EXPECT_GE(release, cue + 1) << "let go before the cue";
        EXPECT_LE(release, cue + 1 + kMaxLongerFrames);
        if (seed == 0) {
            EXPECT_EQ(holds[0].start, 0);
            EXPECT_EQ(release, cue + 1) << "as written the key goes up on the frame after the cue";
        } else {
            overshoots.insert(release - cue - 1);
        }
    }
    EXPECT_GT(overshoots.size(), 3u) << "the overshoot varies with the seed";
}

TEST_F(Jitter, WaitsFramesAndChecksKeepTheirTimes) {
    const std::string script =
        "frames 10\nwait 0.5\nwait-until active /Canvas/Button timeout 2\nexpect active /Canvas/Stick\nwait 0";
    const std::size_t written = Run(script, std::nullopt).size();
    EXPECT_EQ(written, 40u);
    for (std::uint32_t seed : {1u, 2u, 3u}) EXPECT_EQ(Run(script, seed).size(), written);
}

}  // namespace
}  // namespace gw::test
