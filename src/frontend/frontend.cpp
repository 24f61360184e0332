// The window frontend (SDL2 + OpenGL) lives here; until it exists the game runs headless.
namespace gw {
/// True when this build has a window frontend.
bool FrontendAvailable() { return false; }
}  // namespace gw
