// The window's events as the game reads them: pointer positions from the bottom left in drawable
// pixels, key names, the back key, the mouse wheel and game controllers.
#include "frontend/input_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace gw {
namespace {

constexpr float kHeight = 720.0f;

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(Vector2(1280.0f, kHeight));
    }
    static void Feed(const SDL_Event& e, float pixelsPerPoint = 1.0f, bool pointer = true, bool keys = true) {
        InputPump::Feed(e, pixelsPerPoint, kHeight, pointer, keys);
    }
};

TEST_F(InputPumpTest, PointerIsTouchFromTheBottomLeftInDrawablePixels) {
    Feed(MouseButton(true, 100, 50));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100.0f, kHeight - 50.0f));
    Feed(MouseButton(false, 100, 50));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // A high-density screen: window points are twice as many drawable pixels.
    Feed(MouseButton(true, 100, 50), 2.0f);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), Vector2(200.0f, kHeight - 100.0f));
}

TEST_F(InputPumpTest, InspectorHoldingThePointerStillLetsAPressEnd) {
    Feed(MouseButton(true, 10, 10));
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    // The inspector took the pointer meanwhile: no new press reaches the game, but the release
    // does, so the game's press does not stick.
    Feed(MouseButton(false, 10, 10), 1.0f, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Feed(MouseButton(true, 10, 10), 1.0f, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputPumpTest, KeysByTheNamesTheGameUses) {
    const struct {
        SDL_Keycode key;
        const char* name;
    } cases[] = {
        {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"},
        {SDLK_SPACE, "space"},   {SDLK_RETURN, "return"},
        {SDLK_a, "a"},           {SDLK_7, "7"},
        {SDLK_LEFT, "left"},     {SDLK_UP, "up"},
        {SDLK_F1, "f1"},         {SDLK_LSHIFT, "left shift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Feed(Key(c.key, true));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        Feed(Key(c.key, false));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(c.name));
    }
}

TEST_F(InputPumpTest, HeldKeyRepeatsAreNotNewPresses) {
    Feed(Key(SDLK_w, true));
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetKeyDown("w"));
    Feed(Key(SDLK_w, true, true));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetKey("w"));
}

TEST_F(InputPumpTest, WheelAndControllers) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Feed(wheel);

    auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    };
    Feed(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Feed(axis(SDL_CONTROLLER_AXIS_LEFTY, 32767));  // stick pulled down: negative, up is positive
    Feed(axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000));  // inside the dead zone
    Feed(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    SDL_Event back{};
    back.type = SDL_CONTROLLERBUTTONDOWN;
    back.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    Feed(back);
    Input::BeginFrame();

    EXPECT_GT(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Gamepad LeftX"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Gamepad LeftY"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Gamepad RightX"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Gamepad RightTrigger"), 1.0f);
    // The controller's back button is the back key too.
    EXPECT_TRUE(Input::GetKeyDown("joystick button 6"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
}

}  // namespace
}  // namespace gw
