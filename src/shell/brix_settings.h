#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/application_brand.h"

namespace gw {

/// One identifier of one advertisement network ("Network3", "AppID", value). Identifiers are
/// never written to the log.
struct AdNetworkIdentifier {
    std::string Network;
    std::string Name;
    std::string Value;
};

/// The shell's identity asset (assets/settings/"BRIX Ids".json): the brand in use, the package
/// name that addresses the store page, the app's own version. One shared instance, read on first
/// use; the defaults below apply when the asset is absent.
struct BRIXSettings {
    /// The resource the shared instance is read from.
    static constexpr std::string_view ResourceName = "BRIX Ids";

    ApplicationBrand Brand{"Groundwork",
                           "market://dev?id=groundwork-works",
                           "https://groundwork.example.org/apps",
                           "https://www.facebook.com/groundworkgame",
                           "https://twitter.com/groundworkgame",
                           "https://groundwork.example.org/community",
                           ""};
    std::string ANDROID_PACKAGE =
        "org.groundwork.game";  ///< names the settings file, addresses the store page
    std::string NAME = "Groundwork";
    std::string BUNDLE_VERSION = "1.0";  ///< read as a float by the update dialogue
    float AD_SHOW_DELAY = 60.0f;         ///< seconds between two full-screen advertisements
    /// Where the advertisement settings, their per-brand defaults and the brand file are fetched
    /// from: the file names are appended to it (http or https only). Empty (the default): nothing
    /// is fetched and the shell keeps its local settings.
    std::string SettingsServerURL;
    /// The networks' identifiers for Android and iOS; a settings file's "AdvertisementIDs" may
    /// replace the values of the ones listed here.
    std::vector<AdNetworkIdentifier> AdNetworkIds = DefaultAdNetworkIds();
    std::string ANALYTICS_ANDROID_KEY = "groundwork-android";
    std::string ANALYTICS_IOS_KEY = "groundwork-ios";

    /// "AppID_Android" and "AppID_iOS" for each of Network1 to Network6, all empty (the house
    /// network needs none).
    static std::vector<AdNetworkIdentifier> DefaultAdNetworkIds();

    /// The shared instance: the asset on first access (defaults when absent).
    static BRIXSettings& Instance();
    /// Registers the record so the asset can be read (done by the menu's type registration).
    static void RegisterTypes();
};

}  // namespace gw
