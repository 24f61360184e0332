// The `groundwork` executable: options, start-up, the main loop and quitting.

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/developer_only.h"
#include "frontend/game_window.h"
#include "platform/automation/script.h"
#include "platform/automation/script_compare.h"
#include "platform/automation/script_runner.h"
#include "platform/automation/script_syntax.h"
#include "platform/automation/script_vocabulary.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/engine_types.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/io/file_scene_source.h"
#include "platform/io/scene_check.h"
#include "platform/net/downloader.h"
#include "platform/net/open_url.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/settings_store.h"
#include "register_game_types.h"
#include "shell/ad_initializer.h"

namespace {

using gw::ScriptRunner;

/// The scene the game starts in.
constexpr const char* kStartScene = "Splash";
/// Real seconds of one headless frame.
constexpr double kFrameSeconds = ScriptRunner::kFrameSeconds;
/// How long the stand-in for the window runs when no window can be shown.
constexpr double kFallbackSeconds = 5.0;
// Covers a bad command line and a start scene that does not exist. A scene that exists but fails
// to load gives 1 instead.
constexpr int kExitUsage = 2;

struct Options {
    bool headless = false;
    bool gles = false;
    bool checkScenes = false;
    bool frameStats = false;
    bool noAds = false;
    bool help = false;
    bool version = false;
    bool developer = false;
    std::filesystem::path assets;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> scene;
    std::optional<std::uint32_t> seed;
    std::optional<std::uint32_t> jitter;
    std::optional<gw::DateTime> clock;
    std::optional<std::filesystem::path> script;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
};

/// The signal (SIGINT or SIGTERM) that asked the game to end, 0 while none has.
volatile std::sig_atomic_t g_interrupted = 0;

// The first Ctrl-C or SIGTERM asks the game to quit at the end of the frame (progress is saved);
// a second one ends it at once, so a frame that never ends cannot keep the game alive. The handler
// is installed without SA_RESTART: a read or open that waits (a script file that is a FIFO without
// a writer) returns at once with EINTR instead of going on waiting.
void OnSignal(int signal) {
    if (g_interrupted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_interrupted = signal;
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// A run a signal ended exits with 128 + the signal's number (130 for Ctrl-C, 143 for SIGTERM),
/// as a shell reports a program the signal killed, after its progress is saved.
int InterruptedExit() {
    const int signal = g_interrupted;
    std::cerr << "groundwork: ended by " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << " (exit "
              << 128 + signal << ")" << std::endl;
    return 128 + signal;
}

std::filesystem::path DefaultAssets() {
    // A variable that is set but empty counts as not set, so the built-in folder is used.
    if (const char* env = std::getenv("GROUNDWORK_ASSETS"); env && *env) return env;
    return GW_DEFAULT_ASSETS_DIR;
}

void PrintUsage(std::ostream& out, bool withScripts) {
    out << "Usage: groundwork [options]\n"
           "Starts Groundwork at the start scene ("
        << kStartScene
        << ").\n"
           "\n"
           "  --headless        no window: fixed 1/60 s frames (as fast as possible with --script,\n"
           "                    --frames or --seconds; in real time otherwise, until the game quits)\n"
           "  --gles            draw through an OpenGL ES 3.0 context (as on Android)\n"
           "  --data-dir DIR    folder of the settings store and saved files\n"
           "                    (default: $XDG_DATA_HOME/groundwork or ~/.local/share/groundwork)\n"
           "  --assets DIR      the game data (default: $GROUNDWORK_ASSETS, else "
        << GW_DEFAULT_ASSETS_DIR
        << ")\n"
           "  --scene NAME      start in scene NAME\n"
           "  --seed N          seed of the game's random numbers (0 to 4294967295)\n"
           "  --clock DATETIME  the local date-time the game starts at: YYYY-MM-DDTHH:MM:SS\n"
           "                    (or with a space); the game clock then follows the frames\n"
           "  --script FILE     run an automation script; exit 0 when it passes, 1 at the first\n"
           "                    failure (printed as script:LINE: message), 2 for a malformed script\n"
           "  --jitter SEED     play the script's input with a person's timing: every key, key-down,\n"
           "                    axis and click 0 to 0.3 s late, every hold (key-up, axis back to 0)\n"
           "                    0 to 0.4 s longer; the same SEED gives the same delays (0 to 4294967295)\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of frames (1/60 s each)\n"
           "  --check-scenes    check every scene, prefab and settings file, the start scene and\n"
           "                    every scene name they give; exit 0 without errors, else 1\n"
           "  --frame-stats     at exit, print the work of a frame (tick and drawing) per scene:\n"
           "                    frames, median, p99 and max in ms; scene switches on their own line\n"
           "  --no-ads          no advertisement, banner, icon advert, rewarded video, rating\n"
           "                    prompt or shell dialogue (for scripts and tests not about ads)\n"
           "  --developer       show the developer tools (the advertisement test screen, the save slot,\n"
           "                    the inspector on F1)\n"
           "  --version         print the version (\"groundwork " GW_VERSION "\") and exit\n"
           "  --help            this text\n"
           "\n"
           "Options take their value as the next argument or after '=' (--seed=7).\n"
           "Exit codes: 0 normal end, 1 failure, 2 bad options or a malformed script, 130 or 143\n"
           "ended by SIGINT (Ctrl-C) or SIGTERM (at once, wherever it waits; progress is saved).\n"
           "The log goes to standard error and to groundwork.log in the data folder (the previous\n"
           "one is kept as groundwork.log.1 once it passes "
        << (gw::Log::kDefaultFileBytes >> 20)
        << " MiB). Standard output carries only what\n"
           "was asked for: this text, --check-scenes results, script results and --frame-stats.\n";
    if (!withScripts) {
        out << "groundwork --help also lists the controls and the script commands.\n";
        return;
    }
    out << "\nControls (keys, then game controller buttons):\n";
    for (const gw::ActionBindings& entry : gw::InputBindings::All()) {
        std::string keys;
        std::string pads;
        for (const gw::InputBinding& binding : entry.bindings) {
            std::string& list = binding.device == gw::InputDevice::Keyboard ? keys : pads;
            list += (list.empty() ? "" : ", ") + gw::InputBindings::ControlLabel(binding.control);
        }
        std::string line = "  " + entry.description + ": " + keys;
        if (!pads.empty()) line += "; " + pads;
        out << line << '\n';
    }
    out << "\nScript commands (one per line, # starts a comment):\n";
    const gw::ScriptVocabulary& vocabulary = gw::ScriptVocabulary::Get();
    for (const auto& [name, handler] : vocabulary.commands()) out << "  " << handler.usage << '\n';
    out << "Conditions (of expect and wait-until; `not CONDITION` negates):\n";
    for (const auto& [name, handler] : vocabulary.conditions()) out << "  " << handler.usage << '\n';
    out << "PATH: /Root/Child, @Type, @Type#N, @Type.field, @Type#N.field[K]. OP: == != < <= > >=.\n"
           "Numbers compare as floats, equal within 1e-4 (relative above 1); true and false are 1 and 0.\n"
           "Strings go in double quotes, with \\\" and \\\\ as escapes.\n"
           "A script is refused (exit 2) when it is no readable file, is larger than "
        << (gw::Script::kMaxBytes >> 20) << " MiB, has a line\nlonger than "
        << (gw::Script::kMaxLineBytes >> 20) << " MiB or a NUL byte, or waits or times out after more than "
        << static_cast<long long>(ScriptRunner::kMaxSeconds) << " s.\n";
}

// Accepts a whole number with both bounds included. The words true and false, which stand for 1
// and 0 in scripts, are refused here, so `--seed true` is an error. Callers use `out` only when
// this returns true.
bool ParseWhole(std::string_view text, long long min, long long max, long long& out) {
    gw::ScriptToken token{std::string(text)};
    if (text == "true" || text == "false") return false;
    return gw::ScriptSyntax::ParseInteger(token, out) && out >= min && out <= max;
}

/// Reads the command line. False with a message for an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    o.assets = DefaultAssets();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        auto flag = [&]() {
            if (inlineValue) error = arg + " takes no value";
            return !inlineValue;
        };
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < argc) {
                out = argv[++i];
            } else {
                error = arg + " needs a value";
                return false;
            }
            if (out.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            if (!flag()) return false;
            o.headless = true;
        } else if (arg == "--gles") {
            if (!flag()) return false;
            o.gles = true;
        } else if (arg == "--check-scenes") {
            if (!flag()) return false;
            o.checkScenes = true;
        } else if (arg == "--frame-stats") {
            if (!flag()) return false;
            o.frameStats = true;
        } else if (arg == "--no-ads") {
            if (!flag()) return false;
            o.noAds = true;
        } else if (arg == "--developer") {
            if (!flag()) return false;
            o.developer = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag()) return false;
            o.help = true;
        } else if (arg == "--version") {
            if (!flag()) return false;
            o.version = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (arg == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (arg == "--seed" || arg == "--jitter") {
            long long seed = 0;
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, 4294967295LL, seed)) {
                error = arg + " wants a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            (arg == "--seed" ? o.seed : o.jitter) = static_cast<std::uint32_t>(seed);
        } else if (arg == "--clock") {
            gw::DateTime when;
            if (!value(v)) return false;
            if (!gw::DateTime::TryParse(v, when)) {
                error = "--clock wants a date-time YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"";
                return false;
            }
            o.clock = when;
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!value(v)) return false;
            if (!ParseWhole(v, 0, 1LL << 40, frames)) {
                error = "--frames wants a frame count (0 or more), not \"" + v + "\"";
                return false;
            }
            o.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(v)) return false;
            if (!gw::ScriptSyntax::ParseNumber(gw::ScriptToken{v}, seconds) || v == "true" || v == "false" ||
                seconds < 0.0 || seconds > 1e9) {
                error = "--seconds wants a number of seconds (0 or more), not \"" + v + "\"";
                return false;
            }
            o.seconds = seconds;
        } else {
            error = "unknown option \"" + std::string(argv[i]) + "\"";
            return false;
        }
    }
    if (o.frames && o.seconds) {
        error = "give --frames or --seconds, not both";
        return false;
    }
    if (o.jitter && !o.script) {
        error = "--jitter times a script's input; give --script too";
        return false;
    }
    return true;
}

// Only looks for a non-empty X11 or Wayland variable and connects to nothing. Opening the window
// can therefore still fail, which Run handles separately.
bool DisplayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
}

// Gives a frame count as seconds for the fallback message: 300 frames of 1/60 s are 5 seconds.
std::string DescribeBound(std::int64_t frames) {
    return gw::ScriptCompare::FormatNumber(static_cast<double>(frames) * kFrameSeconds) + " s";
}

/// Scripts and bounded runs play their 1/60 s frames as fast as they can, which would let a
/// download's real seconds pass in a few game frames one run and many the next. While a download
/// is under way the frames keep to real time instead, so a server's answer comes after as many
/// game seconds as it took, whatever the machine's load.
class DownloadPace {
public:
    /// After each frame: `waiting` when a download is under way.
    void Frame(bool waiting) {
        using Clock = std::chrono::steady_clock;
        if (!waiting) {
            m_frames = -1;
            return;
        }
        const auto now = Clock::now();
        if (m_frames < 0) {
            m_frames = 0;
            m_from = now;
            return;
        }
        ++m_frames;
        const auto due = m_from + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(m_frames) * kFrameSeconds));
        if (due > now) std::this_thread::sleep_for(due - now);
    }

private:
    std::int64_t m_frames = -1;  ///< frames since the download began to be waited for; -1 none
    std::chrono::steady_clock::time_point m_from;
};

/// Runs the game without a script: `limit` frames as fast as possible, or (no limit) in real time
/// until the game quits.
void RunFrames(gw::Engine& engine, const std::function<void()>& tick, std::optional<std::int64_t> limit) {
    using Clock = std::chrono::steady_clock;
    // The time the next frame is due. It moves by a fixed step and not from the moment of waking,
    // so small oversleeps do not add up.
    auto next = Clock::now();
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    // The quit request is checked between frames, so the frame that makes it always finishes. A
    // limit of 0 runs none.
    for (std::int64_t n = 0; !gw::Application::quitRequested() && (!limit || n < *limit); ++n) {
        tick();
        if (!limit) {
            // A frame that took 5 ms sleeps for the remaining 11.7 ms or so. One that took 40 ms
            // has missed its time, and the schedule starts again from now.
            next += frame;
            auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_for(next - now);
            else
                next = now;  // fell behind: do not try to catch up
        }
    }
    // Goes to standard error, as standard output is kept for results the caller asked for.
    std::cerr << "Groundwork ran " << engine.frames() << " frames; the scene is \""
              << engine.activeScene().name() << "\"." << std::endl;
}

/// Runs the game in its window: `limit` frames, or until the game quits (the window paces itself).
void RunWindow(gw::Engine& engine, const std::function<void()>& tick, std::optional<std::int64_t> limit) {
    // There is no sleep here because tick calls the window's Pace itself.
    for (std::int64_t n = 0; !gw::Application::quitRequested() && (!limit || n < *limit); ++n) tick();
    std::cerr << "Groundwork ran " << engine.frames() << " frames; the scene is \""
              << engine.activeScene().name() << "\"." << std::endl;
}

/// `screenshot FILE` writes a PNG of the window's current frame.
void RegisterScreenshotCommand(gw::GameWindow& window) {
    const gw::ScriptCommandHandler* placeholder = gw::ScriptVocabulary::Get().FindCommand("screenshot");
    gw::ScriptCommandHandler handler;
    // Starts from the entry already registered, so its other fields carry over and only the usage
    // and the action are replaced.
    if (placeholder) handler = *placeholder;
    handler.usage = "screenshot FILE";
    // Holds the window by reference, so the command must not run after the window is gone. Run
    // keeps the window alive until the script has finished.
    handler.run = [&window](ScriptRunner&, const gw::ScriptCommand& c) {
        std::string error;
        if (!window.Capture(c.args.at(0).text, 1, error)) {
            return gw::ScriptOutcome::Fail("screenshot " + c.args.at(0).text + ": " + error);
        }
        return gw::ScriptOutcome::Ok();
    };
    ScriptRunner::RegisterCommand("screenshot", std::move(handler));
}

int Run(const Options& o) {
    gw::Application::SetDataPath(o.assets);
    if (o.dataDir) gw::Application::SetPersistentDataPath(*o.dataDir);
    gw::Application::isHeadless = true;  // until a window opens

    gw::RegisterGameTypes();
    gw::RegisterEngineScriptCommands();

    if (o.checkScenes) {
        gw::SceneCheckRules::Get().SetStartScene(o.scene.value_or(kStartScene));
        return gw::CheckScenes(o.assets, std::cout) == 0 ? 0 : 1;
    }

    // A malformed script is reported before anything starts.
    std::optional<gw::Script> script;
    if (o.script) {
        script = gw::Script::Load(*o.script, &gw::TypeRegistry::Get());
        if (g_interrupted) return InterruptedExit();
        if (!script->ok()) return ScriptRunner::ReportErrors(*script, std::cerr);
    }

    auto source = std::make_shared<gw::FileSceneSource>(o.assets);
    const std::string startScene = o.scene.value_or(kStartScene);
    if (!source->HasScene(startScene)) {
        std::cerr << "groundwork: there is no scene \"" << startScene << "\" in "
                  << (o.assets / "scenes").string() << '\n';
        return kExitUsage;
    }

    // The log file: beside the settings store, for a player's report of what went wrong.
    {
        const std::filesystem::path data = gw::Application::persistentDataPath();
        std::error_code made;
        std::filesystem::create_directories(data, made);
        if (!gw::Log::OpenFile(data / "groundwork.log")) {
            std::cerr << "groundwork: cannot write the log file in " << data.string() << '\n';
        }
        gw::Log::HoldFileUntilStart();  // the start line below heads the run's lines
    }
    gw::DeveloperTools::enabled = o.developer;

    if (o.seed) gw::Random::InitState(*o.seed);
    gw::AdInitializer::AdsDisabled = o.noAds;
    if (o.clock) gw::Clock::Set(*o.clock);

    std::optional<std::int64_t> limit;
    if (o.frames) limit = *o.frames;
    if (o.seconds) limit = ScriptRunner::FramesFor(*o.seconds);
    // Without a window a bounded headless run stands in for the game.
    auto fallBack = [&](const std::string& why) {
        if (!limit) limit = ScriptRunner::FramesFor(kFallbackSeconds);
        std::cerr << why << ": running Groundwork headless "
                  << (script ? std::string("for the script") : "for " + DescribeBound(*limit))
                  << " (start scene, scene flow printed below)." << std::endl;
    };
    const bool wantWindow = !o.headless && DisplayPresent();
    if (!o.headless && !wantWindow) fallBack("No display found");

    // The store outlives the engine: components may still write settings in OnDestroy at quit.
    gw::SettingsStore store(gw::Application::persistentDataPath() / "settings.db");
    gw::SettingsStore::SetCurrent(&store);
    int code = 0;
    {
        gw::Engine engine;
        gw::Input::SetScreenSize(gw::Vector2(1280.0f, 720.0f));
        engine.SetSceneSource(source);

        // The window goes before the engine (declared after it): its GL objects need its context.
        std::unique_ptr<gw::GameWindow> window;
        if (wantWindow) {
            window = std::make_unique<gw::GameWindow>();
            gw::WindowOptions options;
            options.gles = o.gles;
            options.inspector = o.developer;
            // Scripts and bounded runs go frame after frame as fast as they can be drawn.
            options.unpaced = script.has_value() || limit.has_value();
            std::string error;
            if (window->Open(options, error)) {
                RegisterScreenshotCommand(*window);
            } else {
                window.reset();
                fallBack("No window (" + error + ")");
            }
        }
        gw::Log::StartRun(gw::Log::StartLine(GW_VERSION, std::chrono::system_clock::now(),
                                             window ? window->glDescription() : std::string()));
        // Headless runs load scenes on the main loop, so a script repeats frame for frame.
        engine.SetThreadedLoads(window != nullptr);
        // Nobody is there to read a web page: headless runs log the address ("Opening URL ...") and
        // start a program that does nothing instead of the desktop's opener.
        if (!window) gw::SetUrlOpenerProgram("true");

        if (!engine.LoadSceneNow(startScene)) {
            std::cerr << "groundwork: the scene \"" << startScene << "\" could not be loaded\n";
            code = 1;
        } else {
            double delta = kFrameSeconds;
            std::optional<gw::FrameStats> stats;
            if (o.frameStats) stats.emplace();
            // The frame that switches scenes and the one after it, which starts the new scene's
            // objects, are reported apart; scenesSeen is the count of loads before the last frame.
            std::int64_t scenesSeen = 0;
            DownloadPace downloadPace;
            std::function<void()> tick = [&] {
                if (window) window->PumpEvents();
                const std::int64_t loads = engine.sceneLoads();
                const auto began = std::chrono::steady_clock::now();
                engine.Tick(delta);
                if (window) window->DrawFrame();
                if (stats) {
                    const bool switched = loads != scenesSeen || engine.sceneLoads() != loads;
                    scenesSeen = loads;
                    stats->Add(
                        engine.activeScene().name(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                        switched);
                }
                if (window) {
                    const double real = window->Pace();
                    // Real time only for the free-running game; scripts and bounded runs keep
                    // 1/60 s frames, as headless.
                    if (!script && !limit) delta = real;
                }
                if (g_interrupted) gw::Application::Quit();
                if (script || limit) downloadPace.Frame(gw::Downloader::SharedPending() > 0);
            };
            if (script) {
                // Script results are what the caller asked for: standard output, line by line so
                // that they stay in order with the log on standard error.
                std::cout << std::unitbuf;
                ScriptRunner runner(engine, tick, std::cout);
                if (o.jitter) runner.SetJitter(*o.jitter);
                code = runner.Run(*script);
            } else if (window) {
                RunWindow(engine, tick, limit);
            } else {
                RunFrames(engine, tick, limit);
            }
            if (stats) stats->Print(std::cout);
        }
    }
    store.FlushAtQuit();
    gw::SettingsStore::SetCurrent(nullptr);
    if (g_interrupted) code = InterruptedExit();
    gw::Log::CloseFile();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "groundwork: " << error << "\n\n";
        PrintUsage(std::cerr, false);
        return kExitUsage;
    }
    if (options.help) {
        PrintUsage(std::cout, true);
        return 0;
    }
    if (options.version) {
        std::cout << "groundwork " GW_VERSION "\n";
        return 0;
    }
    InstallSignalHandlers();
    return Run(options);
}
