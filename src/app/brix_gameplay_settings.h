#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/product_info.h"
#include "platform/io/scene_check.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// The platform's vertical-sync count.
enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };

/// Button layouts of the construction level list.
enum class SelectionScreenButtonsType {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5
};

template <>
struct EnumNames<vSyncCountType> {
    static std::vector<std::string> Get() { return {"DontvSync", "EqualOfRefreshRate", "HalfOfRefreshRate"}; }
};
template <>
struct EnumNames<SelectionScreenButtonsType> {
    static std::vector<std::string> Get() {
        return {"SimpleButtons", "ScrollableButtons", "ExtraOption1",
                "ExtraOption2",  "ExtraOption3",      "CustomIndex"};
    }
};

/// The app shell's settings asset (assets/settings/GameplaySettings.json): levels count, frame
/// pacing, level-list button style, daily-reward switches, product catalogue and the main-menu
/// name. One shared instance, read on first use; the defaults below apply when the asset is absent.
struct BRIXGameplaySettings {
    /// The resource the shared instance is read from.
    static constexpr std::string_view ResourceName = "GameplaySettings";

    std::vector<ProductInfo> Products;
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;  ///< the button style the construction list uses
    bool AlwaysShowDailyRewardOnStart = false;
    float HoursToCheckBeforeNextReward = 24.0f;
    bool DailyRewards = false;
    std::string MAIN_MENU_NAME = "MainMenu";  ///< where the gameplay exit dialogue returns to

    /// The highest price and amount of a catalogue entry; more (or less than 0) is refused.
    static constexpr int kMaxPrice = 1'000'000'000;
    static constexpr int kMaxAmount = 1'000'000;

    /// The shared instance: the asset "GameplaySettings" on first access (defaults when absent).
    /// A catalogue entry with a price or amount out of range is refused, with an error naming the
    /// file: it stays in its place (ids are indexes) but cannot be bought and gives nothing.
    static BRIXGameplaySettings& Instance();
    /// A fresh read of the asset from the data folder, checked as Instance() checks it.
    static BRIXGameplaySettings Load();
    /// The values out of range in `settings` (JSON path and message), for the load and the check.
    static std::vector<SettingsProblem> Problems(const BRIXGameplaySettings& settings);

    static int getTargetFrameRate() { return Instance().TargetFrameRate; }
    static int getTotalNoOfLevels() { return Instance().TotalLevels; }
    static vSyncCountType getvSyncType() { return Instance().vSync; }
    static int getButtonsTypeInLevelSelectionIndex() { return Instance().ButtonsTypeInLevelSelectionIndex; }
    static const std::string& getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
    static bool getAlwaysShowDailyRewardOnStart() { return Instance().AlwaysShowDailyRewardOnStart; }
    static float getHoursToCheckBeforeNextReward() { return Instance().HoursToCheckBeforeNextReward; }
    static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }
    /// The catalogue, each entry's owned count refreshed from the store first.
    static std::vector<ProductInfo>& getProducts();
    static void SetSelectionScreenButtonsType(SelectionScreenButtonsType type) {
        Instance().ButtonsTypeInLevelSelection = type;
    }
    static void SetMAIN_MENU_NAME(std::string name) { Instance().MAIN_MENU_NAME = std::move(name); }
    /// Product i gets ProductId i.
    static void RefreshProductIds();
    /// Marks the asset changed in the editor; nothing at run time.
    static void DirtyEditor() {}
};

}  // namespace gw
