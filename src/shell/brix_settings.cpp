#include "shell/brix_settings.h"

#include "platform/io/settings_asset.h"
#include "platform/reflect/type_registry.h"

namespace gw {

BRIXSettings& BRIXSettings::Instance() {
    RegisterTypes();
    static BRIXSettings instance = SettingsAsset::Load<BRIXSettings>(ResourceName);
    return instance;
}

void BRIXSettings::RegisterTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    if (r.FindStruct(typeid(BRIXSettings))) return;
    r.Struct<ApplicationBrand>("ApplicationBrand")
        .Field("BrandName", &ApplicationBrand::BrandName)
        .Field("MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android)
        .Field("MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS)
        .Field("FB_URL", &ApplicationBrand::FB_URL)
        .Field("Twitter_URL", &ApplicationBrand::Twitter_URL)
        .Field("GPlus_URL", &ApplicationBrand::GPlus_URL)
        .Field("NetworkAppID", &ApplicationBrand::NetworkAppID);
    r.Struct<BRIXSettings>("BRIXSettings")
        .Field("Brand", &BRIXSettings::Brand)
        .Field("ANDROID_PACKAGE", &BRIXSettings::ANDROID_PACKAGE)
        .Field("NAME", &BRIXSettings::NAME)
        .Field("BUNDLE_VERSION", &BRIXSettings::BUNDLE_VERSION)
        .Field("AD_SHOW_DELAY", &BRIXSettings::AD_SHOW_DELAY);
}

}  // namespace gw
