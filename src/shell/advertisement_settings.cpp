/*
 * Turns an XML settings document into one checked record of advertisement events, icons,
 * identifiers and dialogues, and maps event and network names to enum values and back. Parse loads
 * the text with pugixml, then walks it section by section with a single Reader, whose first
 * failure makes the whole parse return nothing. Each event's percentages are laid out as adjoining
 * ranges once its entries are read. A section the document leaves out keeps the record's defaults.
 * ParseServerDocument runs Parse first and then also demands a known root element and an event.
 */
#include "shell/advertisement_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/net/open_url.h"
#include "shell/xml_search.h"

namespace gw {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a view into the caller's text, so it must not outlive that text. Text of nothing but
// whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::vector<pugi::xml_node> FindAll(const pugi::xml_node& node, const char* name) {
    return FindAllElements(node, name);
}

/// Reading with checks: the first failure is kept and every later read is skipped.
struct Reader {
    // Empty means no failure so far, so a reason handed to Fail must not be empty.
    std::string error;

    bool ok() const { return error.empty(); }
    // Later failures are dropped, so the reason reported is the first one met. Reads after a
    // failure still return values; Parse discards them at its end.
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }

    // Text that is too long fails but still comes back cut to the limit, which keeps later
    // messages built from it short. The limit counts bytes, not characters.
    std::string Text(std::string_view text, const std::string& what) {
        if (text.size() > AdvertisementSettings::kMaxTextLength) Fail(what + " is too long");
        return std::string(text.substr(0, AdvertisementSettings::kMaxTextLength));
    }
    // Accepts 0 to max after trimming. "-3" reads as a number and then fails the range check,
    // while a value too large for int already fails as not a whole number.
    int Int(std::string_view text, const std::string& what, int max) {
        text = Trim(text);
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it can't use, so the end must be the end of the
        // text: "12abc" stops at "a" and is refused.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Fail(what + " is not a whole number");
            return 0;
        }
        if (value < 0 || value > max) {
            Fail(what + " is out of range (0 to " + std::to_string(max) + ")");
            return 0;
        }
        return value;
    }
    float Float(std::string_view text, const std::string& what, float min, float max) {
        text = Trim(text);
        float value = 0.0f;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "nan" and "inf". A NaN would slip through the range check below,
        // since both comparisons with it are false.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            Fail(what + " is not a number");
            return 0.0f;
        }
        if (value < min || value > max) {
            Fail(what + " is out of range");
            return 0.0f;
        }
        return value;
    }
    /// An address the game may open later ("" allowed).
    std::string Address(std::string_view text, const std::string& what) {
        std::string address = Text(Trim(text), what);
        if (!address.empty() && !IsOpenableUrl(address)) Fail(what + " is not an address that may be opened");
        return address;
    }
    void Count(std::size_t n, const std::string& what) {
        if (n > AdvertisementSettings::kMaxEntries) Fail("too many " + what);
    }
};

// Running sums turn shares into half-open ranges: 50 and 50 give [0, 50) and [50, 100) with a
// maximum of 100. The shares need not add up to 100, and a share of 0 gives an empty range. At 64
// entries of at most 10000 each the sum stays far below the int limit.
void LayOutRanges(AdvertisementEvent& event) {
    int end = 0;
    for (AdvertisementInfo& info : event.Advertisements) {
        info.RandomRangeStart = end;
        end += info.Percentage;
        info.RandomRangeEnd = end;
    }
    event.MaximumPercentage = end;
}

}  // namespace

AdvertisementEventType AdvertisementEventFromName(std::string_view name) {
    const std::string lower = Lower(Trim(name));
    const std::vector<std::string> names = EnumNames<AdvertisementEventType>::Get();
    // The position in the name list is the enum value, so EnumNames must keep the order of the
    // enum. The search starts at 1 because index 0, Default, is the fallback anyway.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (Lower(names[i]) == lower) return static_cast<AdvertisementEventType>(i);
    return AdvertisementEventType::Default;
}

bool AdvertisementTypeFromName(std::string_view name, AdvertisementType& type) {
    const std::string lower = Lower(Trim(name));
    const std::vector<std::string> names = EnumNames<AdvertisementType>::Get();
    // Starts at 0 because "none" is a valid name here: it gives NONE and true, while an unknown
    // name gives NONE and false.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Lower(names[i]) == lower) {
            type = static_cast<AdvertisementType>(i);
            return true;
        }
    }
    type = AdvertisementType::NONE;
    return false;
}

std::string AdvertisementEventName(AdvertisementEventType type) {
    const std::vector<std::string> names = EnumNames<AdvertisementEventType>::Get();
    // A value outside the enum, a negative one included, becomes an index past the list and gets
    // the first name.
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : names[0];
}

std::string AdvertisementTypeName(AdvertisementType type) {
    const std::vector<std::string> names = EnumNames<AdvertisementType>::Get();
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : names[0];
}

std::optional<AdvertisementSettings> AdvertisementSettings::Parse(std::string_view document,
                                                                  std::string& error) {
    // Checked before pugixml copies and parses the text; a document of exactly the limit passes.
    if (document.size() > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // No DOCTYPE, entities or processing instructions are acted on: pugixml expands no entity
    // beyond the five predefined ones and fetches nothing.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(document.data(), document.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!parsed) {
        error = std::string("it is not well-formed XML (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    if (!doc.document_element()) {
        error = "it holds no element";
        return std::nullopt;
    }

    Reader r;
    AdvertisementSettings s;
    s.RootElement = doc.document_element().name();

    // Where a single setting occurs more than once, the first match is used and the others are
    // ignored.
    if (auto all = FindAll(doc, "ApplicationBrandName"); !all.empty())
        s.ApplicationBrandName = r.Text(Trim(all.front().attribute("Value").value()), "ApplicationBrandName");

    const auto events = FindAll(doc, "Advertisement");
    // Counted before the loop: with 65 events the check at its top stops it before one is built.
    r.Count(events.size(), "advertisement events");
    for (const pugi::xml_node& node : events) {
        if (!r.ok()) break;
        AdvertisementEvent event;
        event.RawName = r.Text(node.attribute("Name").value(), "an event name");
        // An unknown name is no error: the event stays in the list as Default, with its text kept
        // in RawName.
        event.DefinedName = AdvertisementEventFromName(event.RawName);
        // A missing SkipCount leaves 0, but an empty one fails the document, because Int refuses
        // empty text.
        if (pugi::xml_node skip = node.child("SkipCount"))
            event.SkipCount = r.Int(skip.child_value(), "SkipCount of " + event.RawName, kMaxSkipCount);
        std::size_t entries = 0;
        for (pugi::xml_node entry : node.children("AdvertisementType")) {
            // Counting while walking stops a long list early: 64 entries are stored and the 65th
            // fails the document.
            if (++entries > kMaxEntries) {
                r.Fail("too many advertisements for " + event.RawName);
                break;
            }
            AdvertisementInfo info;
            info.RawType = r.Text(entry.attribute("Name").value(), "an advertisement type");
            AdvertisementTypeFromName(info.RawType, info.Type);  // an unknown network shows nothing
            if (pugi::xml_node percentage = entry.child("Percentage"))
                info.Percentage =
                    r.Int(percentage.child_value(), "Percentage of " + info.RawType + " in " + event.RawName,
                          kMaxPercentage);
            event.Advertisements.push_back(std::move(info));
        }
        // Needs the complete list, and must run before the event is moved away.
        LayOutRanges(event);
        s.AdEvents.push_back(std::move(event));
    }

    if (auto all = FindAll(doc, "FailureStack"); !all.empty()) {
        for (pugi::xml_node entry : all.front().children("AdvertisementType")) {
            AdvertisementType type = AdvertisementType::NONE;
            // Unknown names are skipped without failing and don't count towards the limit; the
            // order of the others is kept.
            if (AdvertisementTypeFromName(entry.attribute("Name").value(), type))
                s.FailureStack.push_back(type);
        }
        r.Count(s.FailureStack.size(), "failure stack entries");
    }

    if (auto all = FindAll(doc, "AdShowDelay"); !all.empty())
        s.AdShowDelay = r.Float(all.front().attribute("Value").value(), "AdShowDelay", 0.0f, kMaxSeconds);

    if (auto all = FindAll(doc, "AdvertisementIcons"); !all.empty()) {
        const pugi::xml_node icons = all.front();
        if (pugi::xml_node delay = icons.child("DelayPerAd"))
            s.DelayPerAd = r.Float(delay.attribute("Value").value(), "DelayPerAd", 0.1f, kMaxSeconds);
        if (pugi::xml_node list = icons.child("Icons")) {
            // Set even when the list is empty, so that an empty list can be told from none at all.
            s.HasIcons = true;
            for (pugi::xml_node entry : list.children()) {
                // children() can also yield nodes that aren't elements. The name of an entry's
                // element isn't checked.
                if (entry.type() != pugi::node_element) continue;
                IconAd icon;
                // A missing child is a null node in pugixml whose value reads as "", so an icon
                // without an address passes with an empty one.
                icon.IconURL = r.Address(entry.child("Icon").attribute("Value").value(), "an icon address");
                icon.PlayStoreURL =
                    r.Address(entry.child("PlayStoreURL").attribute("Value").value(), "an icon's store page");
                s.Icons.push_back(std::move(icon));
                // Stops with 65 stored, one over the limit, which is what makes the Count below
                // fail.
                if (s.Icons.size() > kMaxEntries) break;
            }
            r.Count(s.Icons.size(), "icon advertisements");
        }
    }

    // Unlike the single settings, all matching blocks are read. The nesting is flattened: each
    // record repeats the name of its network.
    for (const pugi::xml_node& ids : FindAll(doc, "AdvertisementIDs")) {
        for (pugi::xml_node network : ids.children("AdvertisementID")) {
            for (pugi::xml_node id : network.children("AdvertisementIDName")) {
                AdvertisementIdentifier identifier;
                identifier.Network = r.Text(Trim(network.attribute("Name").value()), "a network name");
                identifier.Name = r.Text(Trim(id.attribute("Name").value()), "an identifier name");
                identifier.Value = r.Text(Trim(id.attribute("Value").value()), "an identifier");
                s.Identifiers.push_back(std::move(identifier));
                if (s.Identifiers.size() > kMaxEntries) break;
            }
        }
    }
    r.Count(s.Identifiers.size(), "advertisement identifiers");

    if (auto all = FindAll(doc, "UpdateVersionDialogue"); !all.empty()) {
        const pugi::xml_node node = all.front();
        s.UpdateDialogueText = r.Text(node.child("Text").child_value(), "the update text");
        if (pugi::xml_node skip = node.child("SkipCount"))
            s.UpdateDialogueSkipCount =
                r.Int(skip.child_value(), "the update dialogue's SkipCount", kMaxSkipCount);
        if (pugi::xml_node live = node.child("LiveVersion")) {
            s.UpdateDialogueVersion = r.Float(live.attribute("Value").value(), "LiveVersion", 0.0f, 1e9f);
            // Depends on LiveVersion, not on the dialogue element: without a version the text and
            // skip count are read but the dialogue stays off.
            s.HasUpdateDialogue = true;
        }
    }
    if (auto all = FindAll(doc, "InformationDialogue"); !all.empty()) {
        const pugi::xml_node node = all.front();
        // Here the element alone turns the dialogue on, and it must then hold an
        // InformationVersion: a missing one reads as "", which Float refuses, failing the
        // document.
        s.HasInformationDialogue = true;
        s.InformationDialogueHeading = r.Text(node.child("Heading").child_value(), "the information heading");
        s.InformationDialogueText = r.Text(node.child("Text").child_value(), "the information text");
        s.InformationDialogueVersion =
            r.Float(node.child("InformationVersion").child_value(), "InformationVersion", 0.0f, 1e9f);
    }
    if (auto all = FindAll(doc, "PrivacyDialogue"); !all.empty()) {
        const pugi::xml_node node = all.front();
        s.HasPrivacyDialogue = true;
        s.PrivacyDialogueText = r.Text(node.child("Text").child_value(), "the privacy text");
        s.PrivacyDialogueURL = r.Address(node.child("PrivacyURL").child_value(), "PrivacyURL");
    }

    // The one gate for the sections above: a failure in any of them drops the whole record, so
    // callers never get a half-read one.
    if (!r.ok()) {
        error = r.error;
        return std::nullopt;
    }
    return s;
}

std::optional<AdvertisementSettings> AdvertisementSettings::ParseServerDocument(std::string_view document,
                                                                                std::string& error) {
    std::optional<AdvertisementSettings> s = Parse(document, error);
    if (!s) return s;
    // The comparison is exact, including case. Parse only records the root element, so documents
    // read through it alone may have another.
    if (std::find(std::begin(kRootElements), std::end(kRootElements), s->RootElement) == std::end(kRootElements)) {
        // Cut to 64 characters because the root name is stored without passing the Reader's length
        // limit.
        error = "it is no advertisement settings document (its root element is <" +
                s->RootElement.substr(0, 64) + ">, not <" + std::string(kRootElements[0]) + ">)";
        return std::nullopt;
    }
    // An event whose name isn't recognised counts too, since Parse keeps it as Default.
    if (s->AdEvents.empty()) {
        error = "it names no advertisement event";
        return std::nullopt;
    }
    return s;
}

// The view points at a string literal, so it stays valid for the whole run. Events without a
// SkipCount get 0, and an even pair such as Network3 and Network1 gets [0, 50) and [50, 100).
std::string_view DefaultAdvertisementDocument() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<AdvertisementSettings>
  <Advertisement Name="GameComplete">
    <SkipCount>0</SkipCount>
    <AdvertisementType Name="Network3"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Network1"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameFail">
    <AdvertisementType Name="Network3"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Network1"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="PlayButtonPress">
    <AdvertisementType Name="Network2"><Percentage>100</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameplayHome">
    <AdvertisementType Name="Network3"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Network1"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
</AdvertisementSettings>
)";
}

}  // namespace gw
