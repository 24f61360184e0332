#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gw {

class GameObject;

/// How a rewarded video ended.
enum class RewardedVideoResult { Finished, Skipped, Failed };

/// One advertisement network, as the shell uses it: initialise with identifiers; full-screen
/// advertisements (ready / show / request the next); a banner; rewarded videos.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual const std::string& Name() const = 0;
    /// `identifiers`: identifier name -> value (application id, placement ids...). Never logged.
    virtual void Initialize(const std::map<std::string, std::string>& identifiers) = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsInterstitialReady() const = 0;
    /// Shows the ready full-screen advertisement; false (nothing shown) when none is ready.
    virtual bool ShowInterstitial() = 0;
    /// Asks for the next full-screen advertisement.
    virtual void RequestInterstitial() = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;

    virtual bool IsRewardedVideoReady() const = 0;
    /// Shows a rewarded video; `done` runs once, on the main loop, with how it ended.
    virtual void ShowRewardedVideo(std::function<void(RewardedVideoResult)> done) = 0;

    /// The on-screen panel of the full-screen advertisement or rewarded video being shown, for a
    /// network that draws one in the game's own UI; null otherwise.
    virtual GameObject* ShownPanel() const { return nullptr; }
    /// Closes that panel as its close (or skip) button does.
    virtual void CloseShown() {}
};

/// The networks the game can use, by slot 1 to 6. Every slot starts with a local house network
/// (HouseAdNetwork) so the whole flow runs without any real network.
class AdNetworks {
public:
    static constexpr int kSlots = 6;

    /// The network in `slot` (1 to 6); nullptr for any other slot.
    static AdNetwork* Get(int slot);
    /// Replaces the network of a slot (nullptr leaves the slot empty).
    static void Set(int slot, std::shared_ptr<AdNetwork> network);
    /// Back to one fresh house network per slot.
    static void Reset();
};

}  // namespace gw
