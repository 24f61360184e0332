#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/advertisement_settings.h"
#include "shell/advertisement_types.h"

namespace gw {

/// The advertisement settings in use: the events with their lists, the fallback order and the
/// brand name for the brand lookup. One instance, created on first use from the local settings
/// file; the online routine of AdInitializer replaces its contents with a good download.
class AdvertisementHandler {
public:
    std::string PersistanceStoragePath;  ///< the persistent-data folder the file lives in
    std::vector<AdvertisementEvent> AdEvents;
    std::vector<AdvertisementType> FailureStack;
    std::string ApplicationBrandNameSTR;

    /// The one instance (reads the local settings on first use).
    static AdvertisementHandler& Instance();
    /// True once Instance() has been created (the shell has started).
    static bool Exists();
    /// Drops the instance (a fresh run in tests).
    static void Reset();

    /// The settings file's name: the package name followed by ".xml"; "" when the package name
    /// could not name a file (anything but letters, digits, '.', '-' and '_', or a leading '.').
    static std::string SettingsFileName();

    /// Reads the local settings: the persistent file, else the copy shipped under
    /// BRIXAds/ManualXML/ in the application data (saved to the persistent folder), else none
    /// (the built-in document is written for later launches; nothing is configured now).
    void LoadLocal();
    /// Puts checked settings to use: the events and fallback order here, the delays, icons,
    /// dialogues and identifiers in AdInitializer and BRIXSettings.
    void Apply(const AdvertisementSettings& settings);
    /// Reads `document` and applies it; a document that fails its checks is logged with `source`
    /// and changes nothing. A document `fromServer` must also have the shape of a settings file
    /// (AdvertisementSettings::ParseServerDocument). True when applied.
    bool ApplyDocument(std::string_view document, const std::string& source, bool fromServer = false);
    /// Writes `document` over the persistent file (atomically). True when written.
    bool SavePersistent(std::string_view document) const;
    /// The persistent file's path ("" when the package name names no file).
    std::filesystem::path PersistentFile() const;

    /// The event of that type, nullptr when the settings have none.
    AdvertisementEvent* FindEvent(AdvertisementEventType type);

private:
    AdvertisementHandler() = default;
};

}  // namespace gw
