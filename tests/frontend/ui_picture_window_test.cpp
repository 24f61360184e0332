// UI pictures in a real window (run under xvfb-run): an image's picture from PNG bytes is uploaded
// on its first draw, drawn stretched over its rectangle, and uploaded again when it changes; a view's
// mask cuts off what lies outside it. F1 opens the developer inspector only for a developer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game_window.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/engine_types.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"

namespace gw {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

/// PNG bytes of a 4 × 4 picture of one colour.
std::vector<std::uint8_t> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(Append, &png, 4, 4, 4, rgba.data(), 16);
    return png;
}

class UiPictureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (RegisterEngineTypes(), RegisterUiTypes(), true);
        (void)registered;
        WindowOptions options;
        options.silent = true;
        options.unpaced = true;
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no window: " << error;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        Canvas* c = canvas->AddComponent<Canvas>();
        c->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject* view = Element("View", canvas, {100, 100, 200, 200});
        view->AddComponent<RectMask>();
        GameObject* icon = Element("Icon", view, {50, 50, 300, 100});  // spills 150 px over the view's right
        image = icon->AddComponent<Image>();
        dir = std::filesystem::temp_directory_path() / ("gw_ui_picture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static GameObject* Element(const std::string& name, GameObject* parent, Rect at) {
        GameObject* go = GameObject::Create(name, parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
        rt->anchoredPosition = at.min();
        rt->sizeDelta = at.size();
        return go;
    }
    /// The colour at (x, y) pixels from the bottom left after a frame is drawn.
    std::vector<int> ColourAt(int x, int y) {
        engine.Tick(1.0 / 60.0);
        window.DrawFrame();
        const std::string path = (dir / "shot.png").string();
        std::string error;
        EXPECT_TRUE(window.Capture(path, 1, error)) << error;
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
        if (!data) return {};
        const unsigned char* p = &data[(static_cast<std::size_t>(h - 1 - y) * w + x) * 3];
        std::vector<int> out{p[0], p[1], p[2]};
        stbi_image_free(data);
        return out;
    }

    Engine engine;
    GameWindow window;
    Image* image = nullptr;
    std::filesystem::path dir;
};

TEST_F(UiPictureWindow, APictureIsDrawnFromItsBytesAgainWhenItChangesAndCutOffByTheMask) {
    ASSERT_TRUE(image->SetTextureFromBytes(Solid(230, 30, 30)));
    EXPECT_EQ(ColourAt(200, 200), (std::vector<int>{230, 30, 30})) << "inside the view";
    const std::vector<int> outside = ColourAt(330, 200);  // the picture's part beyond the mask
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_LT(outside[0], 100) << "cut off by the view's mask";

    ASSERT_TRUE(image->SetTextureFromBytes(Solid(30, 30, 230)));
    EXPECT_EQ(ColourAt(200, 200), (std::vector<int>{30, 30, 230})) << "uploaded again";
}

// F1 opens the inspector (any object's fields editable) only in a developer's window (--developer).
TEST(InspectorKey, F1OpensTheInspectorOnlyForADeveloper) {
    for (const bool developer : {false, true}) {
        GameWindow window;
        WindowOptions options;
        options.silent = true;
        options.unpaced = true;
        options.inspector = developer;
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no window: " << error;
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.state = SDL_PRESSED;
        press.key.keysym.scancode = SDL_SCANCODE_F1;
        press.key.keysym.sym = SDLK_F1;
        ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
        window.PumpEvents();
        EXPECT_EQ(window.inspectorOpen(), developer) << (developer ? "developer" : "player");
    }
}

}  // namespace
}  // namespace gw
