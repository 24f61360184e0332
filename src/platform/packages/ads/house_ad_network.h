#pragma once

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/packages/ads/ad_network.h"

namespace gw {

class GameObject;

/// The maker's own "house" network: its advertisements are full-screen UI panels built on the
/// spot (a dark screen with the network's name and a close button), its banner a strip at the
/// bottom of the screen, its rewarded video a panel that plays for kVideoSeconds of real time
/// with a progress bar and a skip button. Panels survive scene changes until closed; closing one
/// loads the next. Always filled unless `fill` is switched off, which lets the failure paths be
/// seen.
class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    explicit HouseAdNetwork(std::string name);

    const std::string& Name() const override { return m_name; }
    void Initialize(const std::map<std::string, std::string>& identifiers) override;
    bool IsInitialized() const override { return m_initialized; }

    bool IsInterstitialReady() const override;
    bool ShowInterstitial() override;
    void RequestInterstitial() override;

    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override;

    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo(std::function<void(RewardedVideoResult)> done) override;

    /// Whether requests are answered (an advertisement becomes ready at once).
    bool fill = true;
    /// Full-screen advertisements shown so far.
    int interstitialsShown = 0;
    /// Rewarded videos started so far.
    int rewardedShown = 0;
    /// Real seconds a rewarded video plays before it counts as watched to the end.
    static constexpr float kVideoSeconds = 5.0f;

    /// The open full-screen panel (advertisement or rewarded video), null when none.
    GameObject* panel() const { return m_panel.Get(); }
    GameObject* ShownPanel() const override { return panel(); }
    void CloseShown() override { ClosePanel(); }
    /// Closes the open panel as its close button does (a rewarded video ends as skipped).
    void ClosePanel();
    /// Ends the open rewarded video as watched to the end, as its playback does when it is over.
    void FinishRewardedVideo();

private:
    GameObject* BuildPanel(const std::string& heading, bool rewarded);
    void EndRewarded(RewardedVideoResult result);

    std::string m_name;
    bool m_initialized = false;
    bool m_interstitialLoaded = false;
    Ref<GameObject> m_panel;
    Ref<GameObject> m_banner;
    std::function<void(RewardedVideoResult)> m_rewardedDone;
};

}  // namespace gw
