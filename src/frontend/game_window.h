#pragma once

#include <chrono>
#include <memory>
#include <string>

struct SDL_Window;

namespace gw {

class AudioDevice;
class Inspector;
class SceneRenderer;
class UiRenderer;

/// How the window is opened.
struct WindowOptions {
    /// An OpenGL ES 3.0 context (as on Android) instead of desktop OpenGL 3.3 core.
    bool gles = false;
    /// No audio device (tests and benchmarks).
    bool silent = false;
    /// Frames are run as fast as they can be drawn (scripts, benchmarks): no vertical sync and no
    /// frame-rate pacing.
    bool unpaced = false;
    /// F1 opens the developer inspector (--developer); for players it does nothing.
    bool inspector = false;
    std::string title = "Groundwork";
};

/// The game's window: SDL2 with an OpenGL 3.3 core (or ES 3.0) context, drawing the running
/// engine's cameras, terrains and primitives, then the UI through Dear ImGui, then the developer
/// inspector (F1, when WindowOptions::inspector allows it). F11 toggles fullscreen; the windowed size is kept in the settings store
/// ("WindowWidth", "WindowHeight"). The audio device pauses while the window has no focus.
///
/// One window at a time. While it is open, ScreenCapture writes PNG files of what it draws.
class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window and its GL context, compiles the shaders and starts audio. False with a
    /// message (no display, no GL 3.3 / ES 3.0).
    bool Open(const WindowOptions& options, std::string& error);

    /// Feeds the window's pending events to Input (between frames). Closing the window asks the
    /// application to quit.
    void PumpEvents();
    /// Draws the current state of the game and shows it; hands the frame's sounds to the device.
    void DrawFrame();
    /// Sleeps for what is left of this frame under the target frame rate / vertical sync, and
    /// returns the real seconds since the previous call (the next frame's delta).
    double Pace();

    /// Draws the current state into a picture `sizeFactor` times the screen size and writes it as
    /// a PNG file. False with a message.
    bool Capture(const std::string& path, int sizeFactor, std::string& error);

    /// Drawable size in pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool gles() const { return m_options.gles; }
    SceneRenderer& scene() { return *m_scene; }
    /// Renderer and version strings of the context, for logs and benchmarks.
    const std::string& glDescription() const { return m_glDescription; }
    bool inspectorOpen() const;

private:
    void RefreshSize();
    void ToggleFullscreen();
    void ApplySwapInterval();
    /// The cursor lock and visibility the game asks for, and its controller rumble requests.
    void ApplyDeviceRequests();
    /// Builds the ImGui frame of the game's UI (and the inspector when `withInspector`) and renders
    /// it into the bound framebuffer of `fbWidth` × `fbHeight` pixels.
    void DrawUi(int fbWidth, int fbHeight, bool withInspector);

    WindowOptions m_options;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_imgui = false;
    bool m_sdlVideo = false;
    std::unique_ptr<SceneRenderer> m_scene;
    std::unique_ptr<UiRenderer> m_ui;
    std::unique_ptr<Inspector> m_inspector;
    std::unique_ptr<AudioDevice> m_audio;
    int m_width = 0;
    int m_height = 0;
    float m_pixelsPerPoint = 1.0f;
    bool m_fullscreen = false;
    int m_swapInterval = -100;
    int m_cursorLock = -1;  // the CursorLockMode applied, -1 before the first frame
    int m_cursorShown = -1;
    std::string m_glDescription;
    std::chrono::steady_clock::time_point m_lastFrame;
    std::chrono::steady_clock::time_point m_frameStart;
};

}  // namespace gw
