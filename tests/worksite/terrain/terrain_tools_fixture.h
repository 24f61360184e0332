#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "construction/game_controller_of_train_track.h"
#include "construction/register_types.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/terrain/terrain.h"
#include "platform/terrain/terrain_collider.h"
#include "support/test_world.h"
#include "worksite/increaseterrain.h"
#include "worksite/register_types.h"
#include "worksite/reset_terrain_height.h"

namespace gw::test {

/// A road-level site in a headless world with real Bullet: the game's terrain object ("Terrain",
/// tagged so, with its collider and saved heights) of 513 × 513 samples over 512 × 60 × 512 m,
/// flat at 6 m, its corner at (-10, -2, -20). Sample (x, z) lies at world (x - 10, z - 20) and a
/// tool at world x is over column floor((x + 10) × 513 / 512).
class TerrainSite : public ::testing::Test {
protected:
    static constexpr int kSamples = 513;
    static constexpr float kBase = 0.1f;  ///< normalised ground height (6 m)
    inline static const Vector3 kCorner{-10, -2, -20};
    inline static const Vector3 kSize{512, 60, 512};

    TerrainSite() {
        RegisterConstructionTypes();
        RegisterWorksiteToolTypes();
        RegisterPhysicsTypes();
        Time::timeScale = 1.0f;
        site = GameObject::Create("Terrain");
        site->SetActive(false);
        site->tag = "Terrain";
        site->transform()->SetPosition(kCorner);
        terrain = site->AddComponent<Terrain>();
        terrain->heightmapResolution = kSamples;
        terrain->size = kSize;
        terrain->baseHeight = kBase * kSize.y;
        site->AddComponent<TerrainCollider>();
        reset = site->AddComponent<ResetTerrainHeight>();
        site->SetActive(true);
        data = terrain->terrainData.get();
        world.Step();
        original.assign(data->heights(), data->heights() + kSamples * kSamples);
        data->TakeDirtyRects();
    }
    ~TerrainSite() override { Time::timeScale = 1.0f; }

    /// World x (or z) of the middle of a sample column (row) as the stamp reads it.
    static float ColumnX(int column) {
        return kCorner.x + (static_cast<float>(column) + 0.5f) * kSize.x / kSamples;
    }
    static float RowZ(int row) { return kCorner.z + (static_cast<float>(row) + 0.5f) * kSize.z / kSamples; }
    /// World height of the ground.
    static float GroundY() { return kCorner.y + kBase * kSize.y; }

    /// A stamp tool at `position`, armed on the terrain (its start reads the sample counts).
    increaseterrain* Tool(const Vector3& position, int size, float height = 0.03f) {
        GameObject* go = GameObject::Create("Tool");
        go->transform()->SetPosition(position);
        auto* stamp = go->AddComponent<increaseterrain>();
        stamp->myterrain = terrain;
        stamp->size = size;
        stamp->desireHeight = height;
        return stamp;
    }

    /// Samples that differ from the heights the site started with, as the bounding rectangle.
    HeightRect Changed() const {
        int x0 = kSamples, y0 = kSamples, x1 = -1, y1 = -1;
        for (int y = 0; y < kSamples; ++y)
            for (int x = 0; x < kSamples; ++x)
                if (data->heights()[y * kSamples + x] !=
                    original[static_cast<std::size_t>(y * kSamples + x)]) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 < 0 ? HeightRect{} : HeightRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    int CountChanged() const {
        int n = 0;
        for (int i = 0; i < kSamples * kSamples; ++i)
            n += data->heights()[i] != original[static_cast<std::size_t>(i)];
        return n;
    }
    /// Puts the start heights back by hand (not through the component under test).
    void Flatten() {
        data->SetHeights(0, 0, kSamples, kSamples, original.data());
        data->TakeDirtyRects();
    }

    /// Runs frames of 1/60 s until `seconds` more of game time have passed.
    void Run(double seconds) { world.Simulate(seconds); }

    TestWorld world;
    GameObject* site = nullptr;
    Terrain* terrain = nullptr;
    TerrainData* data = nullptr;
    ResetTerrainHeight* reset = nullptr;
    std::vector<float> original;
};

}  // namespace gw::test
