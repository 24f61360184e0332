/*
 * Opens the SDL window with its OpenGL context and runs the front end's share of every frame on
 * it: events go in, a picture and sound come out, then the wait for the next frame. Open has to
 * succeed before PumpEvents, DrawFrame or Pace is called, since they use the window and the ImGui
 * context it makes. RefreshSize keeps the pixel size and pixels per point that the input feed, the
 * scene and the UI share. DrawFrame and Capture use the same scene and DrawUi, and differ in the
 * framebuffer bound beforehand. What the game asks of the devices (cursor, swap interval, rumble)
 * is polled from its global state once a frame.
 */
#include "frontend/game_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <malloc.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "frontend/audio_device.h"
#include "frontend/input_pump.h"
#include "frontend/inspector.h"
#include "frontend/render_target.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"
#include "platform/store/settings_store.h"

// The OpenGL ES 3 build of ImGui's GL backend (compiled with its entry points renamed).
bool ImGui_ImplOpenGL3ES_Init(const char* glslVersion);
void ImGui_ImplOpenGL3ES_Shutdown();
void ImGui_ImplOpenGL3ES_NewFrame();
void ImGui_ImplOpenGL3ES_RenderDrawData(ImDrawData* drawData);

namespace gw {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// The floor for both the restored size in Open and the size the user can drag the window to.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// Open reads the size under these keys and PumpEvents writes it, so renaming one forgets the
// players' stored size.
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";

using Clock = std::chrono::steady_clock;

// A font in the data folder wins over the path built in through GW_DEJAVU_SANS. That second path
// is returned unchecked; Open copes with a font that cannot be loaded.
std::string FontFile() {
    const std::filesystem::path shipped = Application::dataPath() / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::exists(shipped)) return shipped.string();
    return GW_DEJAVU_SANS;
}

}  // namespace

GameWindow::GameWindow()
    : m_scene(std::make_unique<SceneRenderer>()),
      m_ui(std::make_unique<UiRenderer>()),
      m_inspector(std::make_unique<Inspector>()),
      m_audio(std::make_unique<AudioDevice>()) {}

// Undoes as much of Open as was reached, judged by the members it set, so it also serves after an
// Open that returned false halfway.
GameWindow::~GameWindow() {
    // The hook holds a bare pointer to this object, so it goes before anything Capture draws with.
    if (m_window) ScreenCapture::SetHook(nullptr);
    m_audio.reset();
    // GL deletes act on the current context, so the window's own is made current before the
    // objects in it are released.
    if (m_context) SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    if (m_imgui) {
        if (m_options.gles)
            ImGui_ImplOpenGL3ES_Shutdown();
        else
            ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    m_scene.reset();  // its GL objects go while the context exists
    // The UiRenderer itself is destroyed with the members, after the context is gone, so its
    // textures have to be released here.
    if (m_ui && m_context) m_ui->ReleaseTextures();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) {
        SDL_DestroyWindow(m_window);
        Application::isHeadless = true;
        Application::isFocused = true;
    }
    if (m_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Each stage records what it acquired in a member before the next can fail, and a failure just
// returns false: the cleanup is left to the destructor.
bool GameWindow::Open(const WindowOptions& options, std::string& error) {
    m_options = options;
#ifdef __GLIBC__
    // Mesa's software rasteriser bins each frame's triangles in 64 KB blocks from the heap and frees
    // them once the frame is drawn (some 10 MB a frame for a few hundred primitives on screen); glibc
    // then hands the top of the heap back, and the next frame faults every page of it in again.
    // Keeping up to 64 MB of free heap spares that (it took 25 to 17 ms off such a frame).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    // The game installs its own interrupt handling (Ctrl+C ends the main loop cleanly).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL could not start its video: ") + SDL_GetError();
        return false;
    }
    m_sdlVideo = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // The windowed size of the last run, kept inside what the display can show.
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (SettingsStore* store = SettingsStore::Current()) {
        width = store->GetInt(kWidthKey, kDefaultWidth);
        height = store->GetInt(kHeightKey, kDefaultHeight);
    }
    SDL_Rect usable{0, 0, kDefaultWidth, kDefaultHeight};
    // When the display cannot be queried, the stored size is used without an upper limit.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    // The minimum is applied last, so it wins over the display's limit: a stored 100 x 5000 on a
    // usable 1920 x 1040 becomes 320 x 1040.
    width = std::max(width, kMinimumWidth);
    height = std::max(height, kMinimumHeight);

    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("no ") + (options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    // A driver may hand out another context than the one requested, so its kind and version are
    // checked. Epoxy gives the version as ten times the major number plus the minor: 3.3 is 33.
    const int version = epoxy_gl_version();
    if (options.gles ? (epoxy_is_desktop_gl() || version < 30) : (!epoxy_is_desktop_gl() || version < 33)) {
        error = std::string("the context is not ") + (options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
        return false;
    }
    m_glDescription = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    if (!m_scene->Init(options.gles, error)) return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the inspector keeps no layout file in the working folder
    ImGui::StyleColorsDark();
    if (!m_ui->LoadFonts(FontFile())) Log::Warning("DejaVu Sans not found: the UI uses ImGui's own font");
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
    const bool backend = options.gles ? ImGui_ImplOpenGL3ES_Init("#version 300 es")
                                      : ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set before the result is checked, so that the destructor also takes down the ImGui context
    // and the SDL backend after a failed start.
    m_imgui = true;
    if (!backend) {
        error = "the UI renderer could not start";
        return false;
    }

    Application::isHeadless = false;
    Application::isFocused = true;
    Input::SetMousePresent(true);
    RefreshSize();
    ApplySwapInterval();
    // Capture's message has no way out through the hook's bool, so it is logged here.
    ScreenCapture::SetHook([this](const std::string& path, int sizeFactor) {
        std::string why;
        if (Capture(path, sizeFactor, why)) return true;
        Log::Error("screenshot " + path + ": " + why);
        return false;
    });

    if (!options.silent) {
        std::string why;
        if (!m_audio->Open(why)) Log::Warning("no audio device (" + why + "): the game runs silent");
    }
    // The first Pace measures from here; otherwise its delta would count from the clock's epoch.
    m_lastFrame = Clock::now();
    return true;
}

// The drawable is measured in pixels and the window in points; on a high-density display they
// differ, e.g. 2560 pixels over 1280 points gives 2 pixels per point.
void GameWindow::RefreshSize() {
    int w = 0, h = 0, points = 0, pointsHigh = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    SDL_GetWindowSize(m_window, &points, &pointsHigh);
    if (w <= 0 || h <= 0 || points <= 0) return;  // minimised: keep the last size
    m_width = w;
    m_height = h;
    m_pixelsPerPoint = static_cast<float>(w) / static_cast<float>(points);
    Input::SetScreenSize(Vector2(static_cast<float>(w), static_cast<float>(h)));
}

void GameWindow::ToggleFullscreen() {
    // Flipped before the call, which needs the new state, and flipped back if SDL refuses, so the
    // flag keeps matching the window.
    m_fullscreen = !m_fullscreen;
    if (SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("fullscreen: ") + SDL_GetError());
        m_fullscreen = !m_fullscreen;
    }
    RefreshSize();
}

// Remembers the interval asked for, not the one the driver granted, so a refusal is not retried
// every frame. The member starts outside 0..2, which makes the first call go through.
void GameWindow::ApplySwapInterval() {
    const int wanted = m_options.unpaced ? 0 : std::clamp(Application::vSyncCount, 0, 2);
    if (wanted == m_swapInterval) return;
    m_swapInterval = wanted;
    // A driver that refuses every second refresh is asked for every refresh instead.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted == 2) SDL_GL_SetSwapInterval(1);
}

// SDL is called only when a request differs from the one last applied; the members start at -1 to
// mark that nothing has been applied yet.
void GameWindow::ApplyDeviceRequests() {
    const int lock = static_cast<int>(Cursor::lockState);
    if (lock != m_cursorLock) {
        m_cursorLock = lock;
        // Locked turns on relative motion and Confined the grab; any other state turns both off.
        SDL_SetRelativeMouseMode(Cursor::lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(m_window, Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    // A locked cursor is hidden even if the game leaves it visible.
    const int shown = Cursor::visible && Cursor::lockState != CursorLockMode::Locked ? 1 : 0;
    if (shown != m_cursorShown) {
        m_cursorShown = shown;
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

    const float rumble = Input::TakeVibration();
    if (rumble <= 0.0f) return;
    // The game asks for a phone's short buzz; a controller rumbles for as long, at most 2 s.
    const Uint32 ms = static_cast<Uint32>(std::min(rumble, 2.0f) * 1000.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // SDL finds only controllers that have been opened; other joysticks give null here.
        if (!pad) continue;
        // The low-frequency motor runs at three quarters and the high-frequency one at full
        // strength. Zero means success, so only pads that really rumble are logged.
        if (SDL_GameControllerRumble(pad, 0xC000, 0xFFFF, ms) == 0) {
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("Input: rumble ") + std::to_string(ms) + " ms on " +
                      (name ? name : "a controller"));
        }
    }
}

bool GameWindow::inspectorOpen() const {
    return m_inspector->open();
}

void GameWindow::PumpEvents() {
    ImGuiIO& io = ImGui::GetIO();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui sees every event first, whether or not the game receives it below.
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::isFocused = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Application::isFocused = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        RefreshSize();
                        const Uint32 flags = SDL_GetWindowFlags(m_window);
                        // Only a plain windowed size is stored; a fullscreen or maximised one
                        // would replace the size to return to. Desktop fullscreen contains the
                        // SDL_WINDOW_FULLSCREEN bit, so this test covers it.
                        if (!(flags &
                              (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                            if (SettingsStore* store = SettingsStore::Current()) {
                                int w = 0, h = 0;
                                // Stored in window coordinates rather than pixels, because Open
                                // passes the values back to SDL_CreateWindow.
                                SDL_GetWindowSize(m_window, &w, &h);
                                store->SetInt(kWidthKey, w);
                                store->SetInt(kHeightKey, h);
                            }
                        }
                        break;
                    }
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding F11 would otherwise flip the mode over and over. The break leaves only
                // the switch, so repeats still reach InputPump below.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F1 && m_options.inspector) m_inspector->Toggle();
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                break;
            default: break;
        }
        // The game's own UI runs in the same ImGui context and can raise these flags too, so they
        // withhold input from the game only while the inspector is open.
        const bool inspectorHasMouse = m_inspector->open() && io.WantCaptureMouse;
        const bool inspectorHasKeys = m_inspector->open() && io.WantCaptureKeyboard;
        InputPump::Feed(e, m_pixelsPerPoint, static_cast<float>(m_height), !inspectorHasMouse,
                        !inspectorHasKeys);
    }
}

void GameWindow::DrawUi(int fbWidth, int fbHeight, bool withInspector) {
    if (m_options.gles)
        ImGui_ImplOpenGL3ES_NewFrame();
    else
        ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    m_ui->Draw(m_pixelsPerPoint);
    if (withInspector) m_inspector->Draw();
    // Drawn after the inspector, within the same ImGui frame.
    m_ui->DrawNotices();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (data->DisplaySize.x > 0.0f && data->DisplaySize.y > 0.0f) {
        // The layout stays in the window's points and only the scale to pixels changes, so a
        // capture shows the same UI enlarged: a 1280-point window drawn into 5120 pixels gets a
        // scale of 4. The test above avoids dividing by a zero size.
        data->FramebufferScale = ImVec2(static_cast<float>(fbWidth) / data->DisplaySize.x,
                                        static_cast<float>(fbHeight) / data->DisplaySize.y);
    }
    if (m_options.gles)
        ImGui_ImplOpenGL3ES_RenderDrawData(data);
    else
        ImGui_ImplOpenGL3_RenderDrawData(data);
}

void GameWindow::DrawFrame() {
    RefreshSize();
    // SceneRenderer::Draw renders into whichever framebuffer is bound when it is called; 0 is the
    // window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ApplyDeviceRequests();
    m_scene->Draw(m_width, m_height);
    DrawUi(m_width, m_height, true);
    SDL_GL_SwapWindow(m_window);
    m_audio->Update(!Application::isFocused);
}

// Called once a frame, after the swap. The time returned runs from the end of one call to the end
// of the next, so it includes the sleep.
double GameWindow::Pace() {
    ApplySwapInterval();
    auto now = Clock::now();
    if (!m_options.unpaced) {
        // With vertical sync the swap already waited; a target frame rate applies without it
        // (and stands in for it where the driver ignores the swap interval).
        int rate = Application::vSyncCount > 0 ? 0 : Application::targetFrameRate;
        if (Application::vSyncCount > 0 && SDL_GL_GetSwapInterval() == 0) {
            SDL_DisplayMode mode{};
            const int refresh =
                SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
            // Whole frames per second: 60 Hz with a count of 2 gives 30, and 75 Hz gives 37.
            rate = refresh / std::clamp(Application::vSyncCount, 1, 2);
        }
        if (rate > 0) {
            const auto due = m_lastFrame + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(1.0 / rate));
            // A frame that is already late is not slept for, and the lost time is not caught up,
            // since the next due time counts from now.
            if (due > now) {
                std::this_thread::sleep_until(due);
                now = Clock::now();
            }
        }
    }
    const double seconds = std::chrono::duration<double>(now - m_lastFrame).count();
    m_lastFrame = now;
    m_inspector->AddFrameTime(static_cast<float>(seconds));
    return seconds;
}

bool GameWindow::Capture(const std::string& path, int sizeFactor, std::string& error) {
    if (!m_window) {
        error = "there is no window";
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Lowered one step at a time until both sides fit the renderbuffer limit: 1920 x 1080 at
    // factor 8 under a limit of 8192 ends at 4, or 7680 x 4320. It stops at 1.
    int factor = std::max(1, sizeFactor);
    while (factor > 1 && (m_width * factor > maxSize || m_height * factor > maxSize)) --factor;
    if (factor != sizeFactor)
        Log::Warning("screenshot " + path + ": size factor lowered to " + std::to_string(factor));
    const int w = m_width * factor;
    const int h = m_height * factor;
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    {
        // Resize leaves this target bound, so the draws and the read below all use it. Its
        // destructor at the end of the block deletes the bound framebuffer, which makes GL fall
        // back to the window's.
        RenderTarget target;
        if (!target.Resize(w, h)) {
            error = "no framebuffer of " + std::to_string(w) + "x" + std::to_string(h);
            return false;
        }
        m_scene->Draw(w, h);
        DrawUi(w, h, true);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // The draws above may leave the viewport at the picture's size, so the window's is put back.
    glViewport(0, 0, m_width, m_height);
    // GL rows run bottom to top; the file's top to bottom. The alpha channel is dropped.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the file comes from the last row read: for a height of 1080, row 1079.
        const unsigned char* from = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
        unsigned char* to = &rgb[static_cast<std::size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        // A folder that cannot be made is not reported here; the write below then fails and gives
        // the error.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace gw
