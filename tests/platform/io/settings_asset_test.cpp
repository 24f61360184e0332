/*
 * Loads the settings fixtures into Tuning values and checks both the resulting fields and the
 * captured log. The fixture registers the test types and points the application at the fixture
 * assets before each test, then resets the application afterwards. Load hands back a value that
 * falls back to defaults, while LoadInto changes an existing one and reports success, so the
 * failure tests look at the fields as well as the result.
 */
#include "platform/io/settings_asset.h"

#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/io/io_test_types.h"

namespace gw::test {
namespace {

class SettingsAssets : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterIoTestTypes();
        Application::SetDataPath(FixtureAssets());
        Log::SetEcho(false);
        // Captured lines outlive a test, so without this the tests that count warnings or errors
        // could pick up lines from an earlier one.
        Log::ClearCaptured();
    }
    void TearDown() override {
        Application::Reset();
        Log::SetEcho(true);
    }
};

TEST_F(SettingsAssets, AbsentFileGivesTheBuiltInDefaultsSilently) {
    Tuning tuning = SettingsAsset::Load<Tuning>("Missing");
    EXPECT_EQ(tuning.levels, 10);
    EXPECT_EQ(tuning.title, "Default");
    EXPECT_TRUE(tuning.products.empty());
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(SettingsAssets, ValidFileSetsEveryField) {
    Tuning tuning;
    EXPECT_TRUE(SettingsAsset::LoadInto("Tuning", tuning));
    EXPECT_EQ(tuning.levels, 12);
    EXPECT_FLOAT_EQ(tuning.ratio, 0.75f);
    EXPECT_EQ(tuning.title, "Yard");
    EXPECT_EQ(tuning.mode, GadgetMode::Driving);
    EXPECT_EQ(tuning.tint, Color(1, 0, 0, 1));
    ASSERT_EQ(tuning.products.size(), 2u);
    EXPECT_EQ(tuning.products[0].id, "gold");
    EXPECT_EQ(tuning.products[0].price, 3);
    EXPECT_EQ(tuning.products[1].id, "silver");
    EXPECT_EQ(tuning.products[1].price, 1);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(SettingsAssets, MalformedFileKeepsTheDefaultsAndLogsWhere) {
    Tuning tuning = SettingsAsset::Load<Tuning>("Broken");
    EXPECT_EQ(tuning.levels, 10);
    EXPECT_TRUE(Log::Contains("assets/settings/Broken.json: line 2, column 11: malformed JSON"))
        << Log::Captured().back().text;
}

TEST_F(SettingsAssets, BadFieldsAreLoggedAndTheGoodOnesStillApply) {
    Tuning tuning;
    // False means that something was rejected, not that nothing was applied: levels stays at 10
    // because "many" is no int, yet ratio is still checked after the failure.
    EXPECT_FALSE(SettingsAsset::LoadInto("Partly", tuning));
    EXPECT_EQ(tuning.levels, 10);
    EXPECT_FLOAT_EQ(tuning.ratio, 0.5f);
    EXPECT_TRUE(Log::Contains("assets/settings/Partly.json: /levels: expected int, got \"many\""));
    EXPECT_TRUE(Log::Contains("assets/settings/Partly.json: /bogus: unknown field \"bogus\" on Tuning"));
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 2u);
}

TEST_F(SettingsAssets, NamesWithPathCharactersAreRefused) {
    // ../scenes/Yard exists relative to the settings folder, but must not be reachable.
    Tuning tuning;
    EXPECT_FALSE(SettingsAsset::LoadInto("../scenes/Yard", tuning));
    EXPECT_EQ(tuning.levels, 10);
    EXPECT_TRUE(Log::Contains("invalid settings asset name"));
}

}  // namespace
}  // namespace gw::test
