#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_registry.h"

namespace gw {

/// The moments of the game flow at which the shell may show an advertisement.
enum class AdvertisementEventType {
    Default = 0,
    GameStart = 1,
    PlayButtonPress = 2,
    SelectionScene = 3,
    GameplayStart = 4,
    GamePause = 5,
    GameComplete = 6,
    GameFail = 7,
    GameplayHome = 8,
    MainMenuExitDialogue = 9,
    GameplayExitDialogue = 10
};

/// What an event may show: nothing, one of the six full-screen networks (slots 1 to 6 of
/// AdNetworks), or the icon advertisement.
enum class AdvertisementType {
    NONE = 0,
    Network1 = 1,
    Network2 = 2,
    Network3 = 3,
    Network4 = 4,
    Network5 = 5,
    Network6 = 6,
    IconAd = 7
};

template <>
struct EnumNames<AdvertisementEventType> {
    static std::vector<std::string> Get() {
        return {"Default",
                "GameStart",
                "PlayButtonPress",
                "SelectionScene",
                "GameplayStart",
                "GamePause",
                "GameComplete",
                "GameFail",
                "GameplayHome",
                "MainMenuExitDialogue",
                "GameplayExitDialogue"};
    }
};
template <>
struct EnumNames<AdvertisementType> {
    static std::vector<std::string> Get() {
        return {"NONE", "Network1", "Network2", "Network3", "Network4", "Network5", "Network6", "IconAd"};
    }
};

/// The event named in a settings file (case-insensitive; any other name is Default).
AdvertisementEventType AdvertisementEventFromName(std::string_view name);
/// The type named in a settings file (case-insensitive network name, "iconad" or "none"); false
/// when the name is none of them.
bool AdvertisementTypeFromName(std::string_view name, AdvertisementType& type);
/// The event's own name ("GameComplete"), which also names its stored skip counter.
std::string AdvertisementEventName(AdvertisementEventType type);
/// The type's own name ("Network3", "IconAd").
std::string AdvertisementTypeName(AdvertisementType type);

/// One entry of an event's list: a type and its share of the random range.
struct AdvertisementInfo {
    AdvertisementType Type = AdvertisementType::NONE;
    std::string RawType;
    int Percentage = 0;
    int RandomRangeStart = 0;  ///< computed: [start, end) of the random range
    int RandomRangeEnd = 0;
};

/// One event of the settings file with its advertisement list.
struct AdvertisementEvent {
    std::string RawName;
    AdvertisementEventType DefinedName = AdvertisementEventType::Default;
    std::vector<AdvertisementInfo> Advertisements;
    int MaximumPercentage = 0;  ///< the sum of the percentages (end of the last range)
    int SkipCount = 0;          ///< this many calls show nothing before one shows
};

/// One icon advertisement: its image and the store page it opens.
struct IconAd {
    std::string IconURL;
    std::string PlayStoreURL;
};

}  // namespace gw
