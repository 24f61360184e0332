// The renderer in a real window (run under xvfb-run): where the sun's shadow of a box falls on the
// terrain at each quality level, that a closed box shows its outside, and what a terrain edit sends
// to GL.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/game_window.h"
#include "frontend/scene_renderer.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace gw {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    /// Mean brightness (0..255) of the 7 × 7 pixels around (x, y), y from the bottom as GL counts.
    float Brightness(float x, float yFromBottom) const {
        const std::array<float, 3> c = Colour(x, yFromBottom, 3);
        return (c[0] + c[1] + c[2]) / 3.0f;
    }
    /// Mean colour (0..255 a channel) of the pixels within `reach` of (x, y), y from the bottom.
    std::array<float, 3> Colour(float x, float yFromBottom, int reach = 7) const {
        const int cx = static_cast<int>(x), cy = height - 1 - static_cast<int>(yFromBottom);
        std::array<float, 3> sum{};
        int n = 0;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = cx + dx, py = cy + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const unsigned char* c = &rgb[(static_cast<std::size_t>(py) * width + px) * 3];
                for (int i = 0; i < 3; ++i) sum[i] += c[i];
                ++n;
            }
        }
        for (float& v : sum) v /= static_cast<float>(std::max(n, 1));
        return sum;
    }
};

/// A 64 m terrain, a sun 40° up, a 1 m box floating 1.5 m over the ground and a camera looking
/// down at them.
class RenderWindowTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        static const bool registered = (RegisterEngineTypes(), true);
        (void)registered;
        WindowOptions options;
        options.silent = true;
        options.unpaced = true;
        options.gles = GetParam();
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no window: " << error;
        GameObject* ground = GameObject::Create("Terrain");
        terrain = ground->AddComponent<Terrain>();
        terrain->heightmapResolution = 129;
        terrain->size = Vector3(64.0f, 20.0f, 64.0f);
        terrain->baseHeight = 2.0f;
        terrain->BuildInitialShape(*terrain->EnsureData());
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform()->SetLocalEulerAngles(Vector3(40.0f, 0.0f, 0.0f));  // shining along +z, down
        box = GameObject::Create("Box");
        box->AddComponent<MeshRenderer>()->material().color = Color(0.8f, 0.2f, 0.2f);
        box->transform()->SetPosition(Vector3(32.0f, 2.0f + 2.0f, 30.0f));  // bottom 1.5 m up
        GameObject* eye = GameObject::Create("Camera");
        camera = eye->AddComponent<Camera>();
        eye->transform()->SetPosition(Vector3(32.0f, 16.0f, 20.0f));
        eye->transform()->SetLocalEulerAngles(Vector3(60.0f, 0.0f, 0.0f));
        engine.Tick(1.0 / 60.0);
        dir = std::filesystem::temp_directory_path() / ("gw_render_window_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Picture Shoot(int level) {
        QualitySettings::SetQualityLevel(level);
        window.DrawFrame();
        const std::string path = (dir / ("level" + std::to_string(level) + ".png")).string();
        std::string error;
        EXPECT_TRUE(window.Capture(path, 1, error)) << error;
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
            stbi_image_free(data);
        }
        return p;
    }

    Engine engine;
    GameWindow window;
    Terrain* terrain = nullptr;
    GameObject* box = nullptr;
    Camera* camera = nullptr;
    std::filesystem::path dir;
};

TEST_P(RenderWindowTest, TheSunsShadowFallsAlongItsRaysAtHighAndAsAContactBlobAtLow) {
    // The ground under the box, where the sun's rays through it land (1.5 m + half the box up,
    // the sun 40° high, so 2 / tan 40° = 2.4 m further along +z), and open ground aside.
    const Vector3 below = camera->WorldToScreenPoint(Vector3(32.0f, 2.0f, 30.0f));
    const Vector3 cast = camera->WorldToScreenPoint(Vector3(32.0f, 2.0f, 30.0f + 2.0f / 0.839f + 0.4f));
    const Vector3 open = camera->WorldToScreenPoint(Vector3(38.0f, 2.0f, 32.0f));
    const Picture low = Shoot(0);
    const Picture high = Shoot(2);
    ASSERT_FALSE(low.rgb.empty());
    ASSERT_FALSE(high.rgb.empty());
    const float lit = high.Brightness(open.x, open.y);
    EXPECT_LT(high.Brightness(cast.x, cast.y), 0.8f * lit) << "no shadow where the rays land at High";
    EXPECT_GT(low.Brightness(cast.x, cast.y), 0.9f * low.Brightness(open.x, open.y)) << "a shadow map at Low";
    EXPECT_LT(low.Brightness(below.x, below.y + 0.0f), 0.9f * low.Brightness(open.x, open.y))
        << "no contact shadow under the box at Low";
    EXPECT_GT(low.Brightness(cast.x, cast.y) - high.Brightness(cast.x, cast.y), 20.0f);
}

TEST_P(RenderWindowTest, AClosedBoxShowsItsOutsideMirroredOrNot) {
    // Back faces of closed meshes are culled: a wrong winding would show the box's inside (its
    // bottom's inner side, lit from below) where its sunlit top is. The top must shade like an open
    // plane of the same paint facing up beside it, which is drawn from both sides.
    GameObject* plane = GameObject::Create("Plane");
    auto* flat = plane->AddComponent<MeshRenderer>();
    flat->primitive = PrimitiveType::Plane;
    flat->material().color = Color(0.8f, 0.2f, 0.2f);
    plane->transform()->SetPosition(Vector3(34.0f, 4.5f, 30.0f));
    plane->transform()->SetLocalScale(Vector3(0.1f, 1.0f, 0.1f));
    engine.Tick(1.0 / 60.0);
    const Vector3 top = camera->WorldToScreenPoint(Vector3(32.0f, 4.5f, 30.0f));
    const Vector3 beside = camera->WorldToScreenPoint(Vector3(34.0f, 4.5f, 30.0f));
    for (const float mirror : {1.0f, -1.0f}) {
        box->transform()->SetLocalScale(Vector3(mirror, 1.0f, 1.0f));
        for (const int level : {0, 2}) {
            SCOPED_TRACE((mirror < 0 ? "mirrored, level " : "level ") + std::to_string(level));
            const Picture p = Shoot(level);
            ASSERT_FALSE(p.rgb.empty());
            EXPECT_NEAR(p.Brightness(top.x, top.y), p.Brightness(beside.x, beside.y),
                        0.15f * p.Brightness(beside.x, beside.y));
        }
    }
}

TEST_P(RenderWindowTest, AnEditSendsOnlyTheVerticesOfItsRectangle) {
    TerrainRenderer& renderer = window.scene().terrain();
    window.DrawFrame();
    // The first frame sends the whole chunks: their grids and skirts.
    constexpr unsigned side = TerrainRenderer::kChunkCells + 1;
    constexpr unsigned chunks = 128 / TerrainRenderer::kChunkCells;
    EXPECT_EQ(renderer.lastUploadVertices(), chunks * chunks * (side * side + 4 * side));
    window.DrawFrame();
    EXPECT_EQ(renderer.lastUploadVertices(), 0u);  // nothing changed since
    // 10 × 6 samples inside one chunk: those and the ring of neighbours whose normals follow.
    terrain->terrainData->PaintLayer(100, 100, 10, 6, TerrainLayer::Gravel, 1.0f);
    window.DrawFrame();
    EXPECT_EQ(renderer.lastUploadVertices(), 12u * 8u);
    std::vector<float> hole(4 * 4, 0.09f);  // 0.2 m down
    terrain->terrainData->SetHeights(40, 40, 4, 4, hole.data());
    terrain->terrainData->SetHeights(70, 10, 4, 4, hole.data());  // far apart: two small pieces
    window.DrawFrame();
    EXPECT_EQ(renderer.lastUploadVertices(), 2u * 6u * 6u);
    window.DrawFrame();
    EXPECT_EQ(renderer.lastUploadVertices(), 0u);
}

TEST_P(RenderWindowTest, PaintedGroundShowsTheSameLayersAtLowAsAtMedium) {
    // Low reads only the two strongest layers of a sample: whole patches of one layer and a half
    // and half blend of two must keep the colour Medium gives them, and differ from the grass.
    struct Patch {
        float x, z;  // the centre in metres
        std::vector<std::pair<TerrainLayer, float>> paint;
    };
    const std::vector<Patch> patches = {
        {26.0f, 28.0f, {{TerrainLayer::Gravel, 1.0f}}},
        {38.0f, 28.0f, {{TerrainLayer::Sand, 1.0f}}},
        {26.0f, 36.0f, {{TerrainLayer::Asphalt, 1.0f}}},
        {38.0f, 36.0f, {{TerrainLayer::Sand, 1.0f}, {TerrainLayer::Asphalt, 0.5f}}},
    };
    for (const Patch& patch : patches) {
        for (const auto& [layer, weight] : patch.paint) {
            terrain->terrainData->PaintLayer(static_cast<int>(patch.x * 2) - 6,
                                             static_cast<int>(patch.z * 2) - 6, 12, 12, layer, weight);
        }
    }
    const Vector3 grassAt = camera->WorldToScreenPoint(Vector3(32.0f, 2.0f, 24.0f));
    const Picture low = Shoot(0);
    const Picture medium = Shoot(1);
    ASSERT_FALSE(low.rgb.empty());
    ASSERT_FALSE(medium.rgb.empty());
    const std::array<float, 3> grass = low.Colour(grassAt.x, grassAt.y);
    for (std::size_t i = 0; i < patches.size(); ++i) {
        SCOPED_TRACE("patch " + std::to_string(i));
        const Vector3 at = camera->WorldToScreenPoint(Vector3(patches[i].x, 2.0f, patches[i].z));
        const std::array<float, 3> l = low.Colour(at.x, at.y);
        const std::array<float, 3> m = medium.Colour(at.x, at.y);
        float fromGrass = 0.0f;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(l[c], m[c], 14.0f) << "channel " << c;
            fromGrass = std::max(fromGrass, std::fabs(l[c] - grass[c]));
        }
        EXPECT_GT(fromGrass, 20.0f) << "the patch looks like grass at Low";
    }
}

TEST_P(RenderWindowTest, StillPiecesMergedLookAsDrawnOneByOneAndAMovedOneLeavesTheMerge) {
    // Small pieces that keep still are merged into one mesh a few frames on. Turned, stretched or
    // mirrored, they must look as they did drawn one by one, in fewer draws; and one that moves
    // afterwards must be drawn where it went, not where the merged mesh kept it.
    std::vector<Transform*> pieces;
    for (int i = 0; i < 6; ++i) {
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i));
        auto* r = piece->AddComponent<MeshRenderer>();
        r->primitive = i % 2 ? PrimitiveType::Cylinder : PrimitiveType::Box;
        r->material().color =
            Color(0.2f + 0.12f * static_cast<float>(i), 0.6f, 0.9f - 0.1f * static_cast<float>(i));
        piece->transform()->SetPosition(Vector3(27.0f + 2.0f * static_cast<float>(i), 2.8f, 33.0f));
        piece->transform()->SetLocalEulerAngles(
            Vector3(10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 0.0f));
        piece->transform()->SetLocalScale(Vector3(i == 2 ? -0.8f : 0.8f, i == 4 ? 1.6f : 0.8f, 0.8f));
        pieces.push_back(piece->transform());
    }
    engine.Tick(1.0 / 60.0);
    auto picture = [&](bool merge, int level, int& draws) {
        SceneRenderer::mergeStillMeshes = merge;
        QualitySettings::SetQualityLevel(level);
        for (int frame = 0; frame < 6; ++frame) window.DrawFrame();
        draws = window.scene().meshDrawCalls();
        return Shoot(level);
    };
    auto compare = [](const Picture& a, const Picture& b) {
        ASSERT_EQ(a.rgb.size(), b.rgb.size());
        std::size_t off = 0;
        for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(int{a.rgb[i + c]} - int{b.rgb[i + c]}));
            if (most > 40) ++off;
        }
        EXPECT_LT(off, a.rgb.size() / 3 / 1000) << off << " pixels differ";
    };
    for (const int level : {0, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        int single = 0, merged = 0;
        const Picture one = picture(false, level, single);
        const Picture all = picture(true, level, merged);
        compare(one, all);
        EXPECT_LT(merged, single);
        pieces[0]->SetPosition(pieces[0]->position() + Vector3(0.0f, 0.0f, -4.0f));
        engine.Tick(1.0 / 60.0);
        int unused = 0;
        const Picture movedMerged = picture(true, level, unused);
        const Picture movedSingle = picture(false, level, unused);
        compare(movedSingle, movedMerged);
    }
    SceneRenderer::mergeStillMeshes = true;
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "gles" : "gl";
                         });

}  // namespace
}  // namespace gw
