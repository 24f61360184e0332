/*
 * Plays a parsed script by looking up its commands in the shared vocabulary and calling their
 * handlers in order, stopping at the first outcome that is not Ok. Handlers get the runner itself
 * and call back into it to advance frames, resolve objects or evaluate conditions. Game time moves
 * only inside RunFrames, which also keeps the frame count and watches for a quit. Jitter, when a
 * seed is set, turns into extra RunFrames calls before presses and releases.
 */
#include "platform/automation/script_runner.h"

#include <cmath>
#include <exception>
#include <ostream>

#include "platform/automation/object_path.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace gw {

// The engine and the stream are held by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, std::function<void()> tickOneFrame, std::ostream& messages)
    : m_engine(engine), m_tick(std::move(tickOneFrame)), m_messages(messages) {}

// Handlers go into the one shared vocabulary, so a registration affects all runners, not a single
// instance.
void ScriptRunner::RegisterCommand(std::string name, ScriptCommandHandler handler) {
    ScriptVocabulary::Get().SetCommand(std::move(name), std::move(handler));
}

void ScriptRunner::RegisterCondition(std::string name, ScriptConditionHandler handler) {
    ScriptVocabulary::Get().SetCondition(std::move(name), std::move(handler));
}

void ScriptRunner::Print(const std::string& line) {
    m_lastMessage = line;
    m_messages << line << '\n' << std::flush;
}

int ScriptRunner::Run(const Script& script) {
    if (!script.ok()) {
        // ReportErrors is static and cannot set m_lastMessage, so the first error is stored here;
        // front() needs a non-empty list.
        if (!script.errors().empty()) {
            const ScriptError& first = script.errors().front();
            m_lastMessage = Script::Format(first.line, first.where, first.message);
        }
        return ReportErrors(script, m_messages);
    }
    const std::size_t count = script.commands().size();
    const char* noun = count == 1 ? " command" : " commands";
    m_messages << "script: running " << script.fileName() << " (" << count << noun;
    if (m_jitterSeed) m_messages << ", input jitter seed " << *m_jitterSeed;
    m_messages << ")\n";
    const ScriptVocabulary& vocabulary = ScriptVocabulary::Get();
    for (const ScriptCommand& command : script.commands()) {
        m_line = command.line;
        const ScriptCommandHandler* handler = vocabulary.FindCommand(command.name);
        ScriptOutcome outcome;
        // An empty `run` has to be caught here: calling it would throw std::bad_function_call,
        // which the catch below would turn into exit 1 instead of 2.
        if (!handler || !handler->run) {
            outcome = ScriptOutcome::NotAvailable(command.name);
        } else {
            try {
                outcome = handler->run(*this, command);
            } catch (const std::exception& e) {
                outcome = ScriptOutcome::Fail(command.name + " failed: " + e.what());
            } catch (...) {
                outcome = ScriptOutcome::Fail(command.name + " failed");
            }
        }
        if (outcome.status != ScriptStatus::Ok) {
            Print(Script::Format(command.line, command.where, outcome.message));
            return outcome.status == ScriptStatus::Failed ? kExitFailed : kExitMalformed;
        }
    }
    // The frame total belongs to the runner and is not reset by Run, so a second script on the
    // same runner adds to it.
    m_messages << "script: passed (" << count << noun << ", " << m_framesRun << " frames)\n";
    return kExitPassed;
}

int ScriptRunner::ReportErrors(const Script& script, std::ostream& messages) {
    for (const ScriptError& error : script.errors())
        messages << Script::Format(error.line, error.where, error.message) << '\n';
    messages << script.fileName() << ": " << script.errors().size()
             << (script.errors().size() == 1 ? " error" : " errors") << "; nothing was run\n"
             << std::flush;
    return kExitMalformed;
}

bool ScriptRunner::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        // Checked before each tick, so a quit raised during the last requested frame still returns
        // true and shows up at the next call with a count above 0.
        if (Application::quitRequested()) return false;
        m_tick();
        ++m_framesRun;
    }
    return true;
}

void ScriptRunner::SetJitter(std::uint32_t seed) {
    // The optional marks jitter as on, so seed 0 counts too; only the separate state advances with
    // the draws.
    m_jitterSeed = seed;
    m_jitterState = seed;
}

std::int64_t ScriptRunner::DrawFrames(std::int64_t maxFrames) {
    // splitmix64: the same sequence on every platform, unlike the standard distributions.
    std::uint64_t z = (m_jitterState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The + 1 makes the upper bound reachable: a maximum of 18 gives z % 19, so 0 to 18.
    // `maxFrames` must not be negative, as -1 would divide by zero.
    return static_cast<std::int64_t>(z % static_cast<std::uint64_t>(maxFrames + 1));
}

bool ScriptRunner::DelayPress() {
    // 0.3 s is 18 frames, so a press comes 0 to 18 frames late.
    return RunFrames(m_jitterSeed ? DrawFrames(FramesFor(kMaxReactionSeconds)) : 0);
}

bool ScriptRunner::DelayRelease() {
    return RunFrames(m_jitterSeed ? DrawFrames(FramesFor(kMaxHoldExtraSeconds)) : 0);
}

std::int64_t ScriptRunner::FramesFor(double seconds) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(seconds > 0.0)) return 0;
    // Clamping first keeps the cast in range, even for infinity.
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    // A hair below a whole frame count stays that count (1.5 s is 90 frames, not 91).
    return static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - 1e-6));
}

ConditionResult ScriptRunner::Evaluate(const ScriptCondition& condition) {
    const ScriptConditionHandler* handler = ScriptVocabulary::Get().FindCondition(condition.name);
    if (!handler || !handler->evaluate) return ConditionResult::NotAvailable(condition.name);
    ConditionResult result;
    try {
        result = handler->evaluate(*this, condition);
    } catch (const std::exception& e) {
        return ConditionResult::Error(condition.name + " failed: " + e.what());
    }
    // Only an evaluated condition is flipped; exceptions not derived from std::exception pass
    // through to the caller.
    if (result.status == ScriptStatus::Ok && condition.negated) result.holds = !result.holds;
    return result;
}

GameObject* ScriptRunner::Resolve(const ScriptToken& path, std::string& error) const {
    return ObjectPath::Find(m_engine, path.text, error);
}

float ScriptRunner::ScreenHeight() const {
    float height = Input::screenSize().y;
    // Without a positive screen height, the headless 720 is used.
    return height > 0.0f ? height : 720.0f;
}

}  // namespace gw
