#include <gtest/gtest.h>

#include <optional>

#include "terrain_tools_fixture.h"

namespace gw::test {
namespace {

using Stamps = TerrainSite;

TEST_F(Stamps, AStampSetsItsSquareRoundTheToolOrIsDroppedWholeAtTheBound) {
    struct Case {
        const char* what;
        int size;
        float x, z;  // world position of the tool
        std::optional<HeightRect> written;
    };
    const float y = GroundY() + 1.0f;
    const Case cases[] = {
        {"size 1: one sample", 1, ColumnX(100), RowZ(200), HeightRect{100, 200, 1, 1}},
        {"size 4: two before the centre, one after", 4, ColumnX(300), RowZ(40), HeightRect{298, 38, 4, 4}},
        {"size 3: one each side", 3, ColumnX(7), RowZ(9), HeightRect{6, 8, 3, 3}},
        {"size 4 at column 511 fits", 4, ColumnX(511), RowZ(100), HeightRect{509, 98, 4, 4}},
        {"size 4 at column 512 passes the bound", 4, ColumnX(512), RowZ(100), std::nullopt},
        {"size 4 at row 512 passes the bound", 4, ColumnX(100), RowZ(512), std::nullopt},
        {"size 4 at column 1 reaches below 0", 4, ColumnX(1), RowZ(100), std::nullopt},
        {"size 4 at row 2 fits", 4, ColumnX(100), RowZ(2), HeightRect{98, 0, 4, 4}},
        // The bound is 513 whatever the grid: inside it a stamp is still cut at the grid's edge.
        {"size 3 at the last column stays inside", 3, ColumnX(512), RowZ(100), HeightRect{511, 99, 2, 3}},
        {"at the box's far edge: column 513, nothing", 1, kCorner.x + kSize.x, RowZ(100), std::nullopt},
        {"before the corner", 1, kCorner.x - 0.01f, RowZ(100), std::nullopt},
        {"beyond the far side", 1, ColumnX(100), kCorner.z + kSize.z + 0.01f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        increaseterrain* stamp = Tool({c.x, y, c.z}, c.size);
        world.Step();
        EXPECT_EQ(stamp->HMwidth, kSamples);
        EXPECT_EQ(stamp->heights.size(), static_cast<std::size_t>(c.size));
        if (c.written) {
            // Exactly the square is set, to the height (not raised by it), and only it is dirty.
            EXPECT_EQ(Changed(), *c.written);
            EXPECT_EQ(CountChanged(), c.written->width * c.written->height);
            EXPECT_EQ(data->TakeDirtyRects(), std::vector<HeightRect>{*c.written});
            EXPECT_FLOAT_EQ(data->GetNormalizedHeight(c.written->x, c.written->y), 0.03f);
            EXPECT_TRUE(data->lodRefreshPending());
            // Dug ground shows its earth.
            EXPECT_NEAR(data->GetLayerWeights(c.written->x, c.written->y)[1], 0.85f, 0.01f);
        } else {
            EXPECT_EQ(CountChanged(), 0);
            EXPECT_TRUE(data->TakeDirtyRects().empty());
        }
        GameObject::DestroyImmediate(stamp->gameObject());
        reset->ResetCallTerrain();
        data->ClearLodRefreshPending();
        data->TakeDirtyRects();
        data->TakeLayerDirtyRects();
    }
}

TEST_F(Stamps, AToolWritesOnlyWhenItMovesAndNeverFromOutsideTheBoxHeight) {
    increaseterrain* stamp = Tool({ColumnX(50), GroundY() + 1, RowZ(60)}, 2);
    world.Step();
    EXPECT_EQ(Changed(), (HeightRect{49, 59, 2, 2}));
    const Vector3 first = stamp->previousCoordinates;
    EXPECT_EQ(first, stamp->transform()->position() - kCorner);
    // Standing still: nothing more is written, even where the ground was put back meanwhile.
    Flatten();
    world.Step(5);
    EXPECT_EQ(CountChanged(), 0);
    // Above the full height or below the base: nothing, and the last position is kept.
    const float tooHigh = kCorner.y + kSize.y + 0.5f, tooLow = kCorner.y - 0.5f;
    for (float y : {tooHigh, tooLow}) {
        SCOPED_TRACE(y);
        stamp->transform()->SetPosition({ColumnX(80), y, RowZ(80)});
        world.Step();
        EXPECT_EQ(CountChanged(), 0);
        EXPECT_EQ(stamp->previousCoordinates, first);
    }
    // Moved by a hair inside the box: written again (with the same sample under it).
    stamp->transform()->SetPosition(first + kCorner + Vector3{0.01f, 0, 0});
    world.Step();
    EXPECT_EQ(Changed(), (HeightRect{49, 59, 2, 2}));
    EXPECT_EQ(stamp->posXInTerrain, 50);
    EXPECT_EQ(stamp->posYInTerrain, 60);
    // Disabled, it writes nothing as it moves.
    Flatten();
    stamp->SetEnabled(false);
    stamp->transform()->SetPosition({ColumnX(200), GroundY(), RowZ(200)});
    world.Step(2);
    EXPECT_EQ(CountChanged(), 0);
}

TEST_F(Stamps, SampleCountsAreReadOnceAtStartNotWhenTheTerrainIsReplaced) {
    GameObject* other = GameObject::Create("Small");
    other->SetActive(false);
    auto* small = other->AddComponent<Terrain>();
    small->heightmapResolution = 65;
    small->size = {64, 60, 64};
    other->SetActive(true);
    other->transform()->SetPosition(kCorner);
    increaseterrain* stamp = Tool({ColumnX(10), GroundY(), RowZ(10)}, 1);
    world.Step();
    ASSERT_EQ(stamp->HMwidth, kSamples);
    // Re-armed on the small terrain: positions still scale by 513 samples over its 64 m.
    stamp->myterrain = small;
    stamp->transform()->SetPosition(kCorner + Vector3{1.0f, 1.0f, 0.5f});
    world.Step();
    EXPECT_EQ(stamp->HMwidth, kSamples);
    EXPECT_EQ(stamp->posXInTerrain, 8);  // 1 / 64 × 513
    EXPECT_EQ(stamp->posYInTerrain, 4);
    EXPECT_EQ(small->terrainData->TakeDirtyRects(), (std::vector<HeightRect>{{8, 4, 1, 1}}));
}

}  // namespace
}  // namespace gw::test
