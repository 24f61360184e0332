/*
 * Describes the identity record to the type registry by field name and hands out one shared copy
 * of it, loaded from the settings asset. Registration has to come before loading, so Instance does
 * both in that order. The copy is mutable and returned by reference, so a change made by one
 * caller is seen by the others.
 */
#include "shell/brix_settings.h"

#include "platform/io/settings_asset.h"
#include "platform/reflect/type_registry.h"

namespace gw {

BRIXSettings& BRIXSettings::Instance() {
    RegisterTypes();
    // The initialiser runs on the first call only; later calls return the same object with
    // whatever was changed in it.
    static BRIXSettings instance = SettingsAsset::Load<BRIXSettings>(ResourceName);
    return instance;
}

std::vector<AdNetworkIdentifier> BRIXSettings::DefaultAdNetworkIds() {
    std::vector<AdNetworkIdentifier> ids;
    // Gives twelve entries, Android before iOS: n = 1 adds Network1 AppID_Android, then Network1
    // AppID_iOS.
    for (int n = 1; n <= 6; ++n) {
        const std::string network = "Network" + std::to_string(n);
        ids.push_back({network, "AppID_Android", ""});
        ids.push_back({network, "AppID_iOS", ""});
    }
    return ids;
}

void BRIXSettings::RegisterTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // BRIXSettings is registered last below, so finding it means the two records it contains are
    // registered too.
    if (r.FindStruct(typeid(BRIXSettings))) return;
    r.Struct<ApplicationBrand>("ApplicationBrand")
        .Field("BrandName", &ApplicationBrand::BrandName)
        .Field("MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android)
        .Field("MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS)
        .Field("FB_URL", &ApplicationBrand::FB_URL)
        .Field("Twitter_URL", &ApplicationBrand::Twitter_URL)
        .Field("GPlus_URL", &ApplicationBrand::GPlus_URL)
        .Field("NetworkAppID", &ApplicationBrand::NetworkAppID);
    r.Struct<AdNetworkIdentifier>("AdNetworkIdentifier")
        .Field("Network", &AdNetworkIdentifier::Network)
        .Field("Name", &AdNetworkIdentifier::Name)
        .Field("Value", &AdNetworkIdentifier::Value);
    r.Struct<BRIXSettings>("BRIXSettings")
        .Field("Brand", &BRIXSettings::Brand)
        .Field("ANDROID_PACKAGE", &BRIXSettings::ANDROID_PACKAGE)
        .Field("NAME", &BRIXSettings::NAME)
        .Field("BUNDLE_VERSION", &BRIXSettings::BUNDLE_VERSION)
        .Field("AD_SHOW_DELAY", &BRIXSettings::AD_SHOW_DELAY)
        .Field("SettingsServerURL", &BRIXSettings::SettingsServerURL)
        .Field("AdNetworkIds", &BRIXSettings::AdNetworkIds)
        .Field("ANALYTICS_ANDROID_KEY", &BRIXSettings::ANALYTICS_ANDROID_KEY)
        .Field("ANALYTICS_IOS_KEY", &BRIXSettings::ANALYTICS_IOS_KEY);
}

}  // namespace gw
