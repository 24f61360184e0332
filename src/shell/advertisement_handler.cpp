/*
 * Keeps the advertisement settings in use and moves them between disk, parser and the rest of the
 * shell. The first Instance() call reads a local XML document, which passes through ApplyDocument
 * for parsing and then Apply, which spreads the result over this object, BRIXSettings and the
 * statics of AdInitializer. A document that fails parsing never reaches Apply, so the earlier
 * values stay. File names derive from the package name in BRIXSettings, so that must be set before
 * the first Instance() call. There is no locking around the shared state.
 */
#include "shell/advertisement_handler.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"

namespace gw {

namespace {

// Holds the instance in a function-local static, so Exists() and Reset() can look at it or drop it
// without creating one.
std::unique_ptr<AdvertisementHandler>& Slot() {
    static std::unique_ptr<AdvertisementHandler> handler;
    return handler;
}

/// The file's text, or false when it cannot be read or is too large to be a settings file.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    // The error_code overloads report failures without throwing. A missing file returns false
    // silently, since that is normal on a first launch.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // The size is checked before reading, so an oversized file is never pulled into memory; one of
    // exactly kMaxDocumentBytes is still accepted.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > AdvertisementSettings::kMaxDocumentBytes) {
        Log::Warning("Advertisement settings " + path.filename().string() + " are too large to read");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

}  // namespace

AdvertisementHandler& AdvertisementHandler::Instance() {
    std::unique_ptr<AdvertisementHandler>& slot = Slot();
    if (!slot) {
        // The slot is filled before loading, so a nested Instance() call would get this object
        // instead of starting a second load. The storage path must also come first, because
        // PersistentFile() returns an empty path without it.
        slot.reset(new AdvertisementHandler());
        slot->PersistanceStoragePath = Application::persistentDataPath().string();
        slot->LoadLocal();
    }
    return *slot;
}

bool AdvertisementHandler::Exists() {
    return Slot() != nullptr;
}

// References and pointers obtained earlier through Instance() dangle after this; the next
// Instance() call reads the local file again.
void AdvertisementHandler::Reset() {
    Slot().reset();
}

std::string AdvertisementHandler::SettingsFileName() {
    const std::string& package = BRIXSettings::Instance().ANDROID_PACKAGE;
    // The name becomes part of a path, so separators and a leading dot are refused: "com.a.b"
    // gives "com.a.b.xml", while "a/b" and "..x" give "".
    if (package.empty() || package.size() > 200 || package.front() == '.') return {};
    for (char ch : package) {
        // std::isalnum is undefined for negative values, which a plain char may hold, hence the
        // cast.
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return {};
    }
    return package + ".xml";
}

std::filesystem::path AdvertisementHandler::PersistentFile() const {
    const std::string name = SettingsFileName();
    if (name.empty() || PersistanceStoragePath.empty()) return {};
    return std::filesystem::path(PersistanceStoragePath) / name;
}

void AdvertisementHandler::LoadLocal() {
    const std::string name = SettingsFileName();
    if (name.empty()) {
        Log::Warning("The package name names no settings file; no advertisement is configured");
        return;
    }
    std::string text;
    const std::filesystem::path persistent = PersistentFile();
    // A persistent file that is unreadable or rejected falls through to the shipped copy, which
    // then overwrites it.
    if (!persistent.empty() && ReadFile(persistent, text) && ApplyDocument(text, persistent.string())) return;

    const std::filesystem::path manual = Application::dataPath() / "BRIXAds" / "ManualXML" / name;
    if (ReadFile(manual, text) && ApplyDocument(text, manual.string())) {
        SavePersistent(text);
        return;
    }
    // Nothing usable on this device: later launches start from the built-in document; this one
    // waits for the online settings.
    SavePersistent(DefaultAdvertisementDocument());
}

bool AdvertisementHandler::ApplyDocument(std::string_view document, const std::string& source, bool fromServer) {
    std::string error;
    std::optional<AdvertisementSettings> settings = fromServer
                                                        ? AdvertisementSettings::ParseServerDocument(document, error)
                                                        : AdvertisementSettings::Parse(document, error);
    if (!settings) {
        Log::Warning("Advertisement settings from " + source + " rejected: " + error);
        return false;
    }
    Apply(*settings);
    return true;
}

// Events, fallback order and brand name are replaced outright, which invalidates pointers from
// FindEvent(). The other settings change only when the document carries them, so an earlier
// document's values otherwise remain.
void AdvertisementHandler::Apply(const AdvertisementSettings& s) {
    AdEvents = s.AdEvents;
    FailureStack = s.FailureStack;
    ApplicationBrandNameSTR = s.ApplicationBrandName;

    BRIXSettings& ids = BRIXSettings::Instance();
    if (s.AdShowDelay) ids.AD_SHOW_DELAY = *s.AdShowDelay;
    for (const AdvertisementIdentifier& id : s.Identifiers) {
        // An empty value keeps the identifier already known, and one whose network and name match
        // no entry is ignored, as entries are never added here.
        if (id.Value.empty()) continue;
        for (AdNetworkIdentifier& own : ids.AdNetworkIds)
            if (own.Network == id.Network && own.Name == id.Name) own.Value = id.Value;
    }

    if (s.DelayPerAd) AdInitializer::DelayPerIconAd = *s.DelayPerAd;
    if (s.HasIcons) AdInitializer::Icons = s.Icons;

    if (s.HasUpdateDialogue) {
        AdInitializer::ShouldShowUpdateDialogue = true;
        AdInitializer::UpdateDialogueText = s.UpdateDialogueText;
        AdInitializer::UpdateDialogueSkipCount = s.UpdateDialogueSkipCount;
        AdInitializer::UpdateDialogueVersion = s.UpdateDialogueVersion;
    }
    if (s.HasInformationDialogue) {
        AdInitializer::ShouldShowInformationDialogue = true;
        AdInitializer::InformationDialogueHeading = s.InformationDialogueHeading;
        AdInitializer::InformationDialogueText = s.InformationDialogueText;
        AdInitializer::InformationDialogueVersion = s.InformationDialogueVersion;
    }
    if (s.HasPrivacyDialogue) {
        AdInitializer::ShouldShowPrivacyDialogue = true;
        AdInitializer::PrivacyDialogueText = s.PrivacyDialogueText;
        AdInitializer::PrivacyDialogueURL = s.PrivacyDialogueURL;
    }
}

bool AdvertisementHandler::SavePersistent(std::string_view document) const {
    const std::filesystem::path file = PersistentFile();
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one folder and readers
    // see either the old or the new document.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(document.data(), static_cast<std::streamsize>(document.size()));
        if (!out) {
            Log::Warning("Could not write the advertisement settings to " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Warning("Could not replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// The pointer refers into AdEvents and lets the caller modify the event in place; with duplicate
// types the first one wins.
AdvertisementEvent* AdvertisementHandler::FindEvent(AdvertisementEventType type) {
    for (AdvertisementEvent& event : AdEvents)
        if (event.DefinedName == type) return &event;
    return nullptr;
}

}  // namespace gw
