#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/advertisement_types.h"

namespace gw {

/// One network identifier from a settings file's "AdvertisementIDs".
struct AdvertisementIdentifier {
    std::string Network;  ///< the network's type name ("Network3")
    std::string Name;     ///< which identifier of that network
    std::string Value;
};

/// Everything a settings document says, read and checked as a whole before any of it is used:
/// a document that fails a check changes nothing.
struct AdvertisementSettings {
    std::string RootElement;  ///< the name of the document's root element
    std::string ApplicationBrandName;
    std::vector<AdvertisementEvent> AdEvents;  ///< with their ranges laid out
    std::vector<AdvertisementType> FailureStack;
    std::optional<float> AdShowDelay;
    std::optional<float> DelayPerAd;
    std::vector<IconAd> Icons;
    bool HasIcons = false;
    std::vector<AdvertisementIdentifier> Identifiers;

    bool HasUpdateDialogue = false;
    std::string UpdateDialogueText;
    int UpdateDialogueSkipCount = 0;
    float UpdateDialogueVersion = 0.0f;

    bool HasInformationDialogue = false;
    std::string InformationDialogueHeading;
    std::string InformationDialogueText;
    float InformationDialogueVersion = 0.0f;

    bool HasPrivacyDialogue = false;
    std::string PrivacyDialogueText;
    std::string PrivacyDialogueURL;

    /// Reads a settings document. Returns nothing, with the reason in `error`, for text that is
    /// not well-formed XML, is larger than kMaxDocumentBytes, holds numbers that do not read or are
    /// out of range, too many entries, or addresses that could not be opened.
    static std::optional<AdvertisementSettings> Parse(std::string_view document, std::string& error);
    /// Parse, and for a document from the settings server also its shape: the root element is one
    /// of kRootElements and at least one "Advertisement" event is named. A captive portal's sign-in
    /// page, a storage error document or an empty settings file is refused that way before it can
    /// replace the local settings.
    static std::optional<AdvertisementSettings> ParseServerDocument(std::string_view document, std::string& error);
    static constexpr std::string_view kRootElements[] = {"AdvertisementSettings", "Settings"};

    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxEntries = 64;  ///< events, list entries, icons, identifiers
    static constexpr int kMaxPercentage = 10000;    ///< per entry
    static constexpr int kMaxSkipCount = 10000;
    static constexpr float kMaxSeconds = 86400.0f;       ///< delays
    static constexpr std::size_t kMaxTextLength = 8192;  ///< any one text or address
};

/// The built-in settings document (four events), written for later launches when no file exists.
std::string_view DefaultAdvertisementDocument();

}  // namespace gw
