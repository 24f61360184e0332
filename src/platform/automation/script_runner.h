#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/automation/script.h"
#include "platform/automation/script_vocabulary.h"

namespace gw {

class Engine;
class GameObject;

/// Runs an automation script against the running game, one command after the other. Frames are
/// run through the callback it is given (one 1/60 s frame each call: Engine::Tick plus whatever
/// the caller adds, such as drawing), so the same runner serves the headless loop and a window.
///
/// Exit codes: 0 when every command ran and every `expect` held; 1 at the first failure, printed
/// as "script:LINE: message"; 2 for a malformed script (every error printed, nothing run) and for
/// a command or condition this build cannot do yet.
class ScriptRunner {
public:
    static constexpr int kExitPassed = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitMalformed = 2;
    /// Real seconds of one frame.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// Timeout of `wait-until` when the line gives none, in real seconds.
    static constexpr double kDefaultWaitTimeout = 30.0;
    /// The longest time a script line may wait or run for, in real seconds (about 11.6 days).
    static constexpr double kMaxSeconds = 1.0e6;
    /// Time `expect-quit` gives the game when the line gives none, in real seconds.
    static constexpr double kDefaultQuitWithin = 5.0;

    /// `messages` receives the failure lines (stderr in the game).
    ScriptRunner(Engine& engine, std::function<void()> tickOneFrame, std::ostream& messages);

    /// The most a press (`key`, `key-down`, `click`, an `axis` off centre) comes late under jitter.
    static constexpr double kMaxReactionSeconds = 0.3;
    /// The most a release (`key-up`, the end of a `key` tap or a `click`, an `axis` back to centre)
    /// comes late under jitter, which is how much longer a hold lasts.
    static constexpr double kMaxHoldExtraSeconds = 0.4;

    /// Plays the input commands with a person's timing from now on: each press comes 0 to
    /// kMaxReactionSeconds late and each release 0 to kMaxHoldExtraSeconds late, in whole frames
    /// drawn from `seed` one after the other, so one seed gives the same delays every run. The
    /// late time is spent running frames (the game goes on while the person reacts). A press's
    /// delay comes before the press, so everything timed from it (a hold, a `wait`) is as written
    /// and the release's delay can only make a hold longer. `wait`, `frames`, `wait-until` and
    /// `expect` keep their times.
    void SetJitter(std::uint32_t seed);
    const std::optional<std::uint32_t>& jitterSeed() const { return m_jitterSeed; }
    /// Spends a person's reaction before a press (no frames without jitter). False once the game
    /// asked to quit.
    bool DelayPress();
    /// Spends the extra time a person holds before a release (no frames without jitter).
    bool DelayRelease();

    /// Runs the script to its end or its first failure and returns the exit code.
    int Run(const Script& script);
    /// Prints the errors of a malformed script ("script:LINE: message" each, then a summary
    /// naming the file) and returns kExitMalformed.
    static int ReportErrors(const Script& script, std::ostream& messages);

    /// Adds a command, or replaces the one of that name (the UI layer fills in `click` this way).
    /// Call at start-up, before scripts are read.
    static void RegisterCommand(std::string name, ScriptCommandHandler handler);
    static void RegisterCondition(std::string name, ScriptConditionHandler handler);

    // ---- for command and condition handlers ----
    Engine& engine() const { return m_engine; }
    /// Runs `count` frames. False (having run fewer) once the game asked to quit.
    bool RunFrames(std::int64_t count);
    /// Frames needed for `seconds` of real time (rounded up, at least 0, at most the frames of
    /// kMaxSeconds).
    static std::int64_t FramesFor(double seconds);
    /// Evaluates a condition, `not` applied.
    ConditionResult Evaluate(const ScriptCondition& condition);
    /// The object at a path (see ObjectPath); null with a message.
    GameObject* Resolve(const ScriptToken& path, std::string& error) const;
    /// Frames run by this runner so far.
    std::int64_t framesRun() const { return m_framesRun; }
    /// The line of the command running now.
    int currentLine() const { return m_line; }
    /// The last message printed (failure or error lines), for tests.
    const std::string& lastMessage() const { return m_lastMessage; }
    /// Pointer positions in scripts are pixels from the top left of this screen; Input wants them
    /// from the bottom left. The headless screen is 1280x720.
    float ScreenHeight() const;

private:
    void Print(const std::string& line);
    /// Draws a whole number of frames from 0 to `maxFrames` from the jitter's sequence.
    std::int64_t DrawFrames(std::int64_t maxFrames);

    Engine& m_engine;
    std::function<void()> m_tick;
    std::ostream& m_messages;
    std::int64_t m_framesRun = 0;
    int m_line = 0;
    std::string m_lastMessage;
    std::optional<std::uint32_t> m_jitterSeed;
    std::uint64_t m_jitterState = 0;
};

}  // namespace gw
