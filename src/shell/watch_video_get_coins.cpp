/*
 * Offers a rewarded video and pays for it. LateUpdate polls the network and shows or hides the
 * button to match, while a press looks the network up again, starts the video and leaves the
 * outcome to a callback, the one place where coins are credited.
 */
#include "shell/watch_video_get_coins.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/packages/ads/ad_network.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"

namespace gw {

namespace {

/// Rewarded videos come from the first network, once the shell has set it up.
AdNetwork* RewardedNetwork() {
    AdNetwork* network = AdNetworks::Get(1);
    // Null stands for every reason not to offer a video: adverts disabled, no network, or one not
    // yet initialised.
    return !AdInitializer::AdsDisabled && network && network->IsInitialized() ? network : nullptr;
}

}  // namespace

void WatchVideoGetCoins::LateUpdate() {
    AdNetwork* network = RewardedNetwork();
    CanShow = network && network->IsRewardedVideoReady();
    // Compared first so that SetActive is called only on a change.
    if (UI && UI->activeSelf() != CanShow) UI->SetActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
    AdNetwork* network = RewardedNetwork();
    if (!network) {
        Log::Info("The ad failed to be shown.");
        return;
    }
    AdInitializer::Decide("Rewarded video started");
    // The callback captures nothing, so it doesn't depend on this component still existing when
    // the video ends.
    network->ShowRewardedVideo([](RewardedVideoResult result) {
        switch (result) {
            case RewardedVideoResult::Finished:
                // SaturatingAdd rather than a plain +, which could overflow int on a very large
                // balance.
                Prefs::SetInt("TotalCoins", SaturatingAdd(Prefs::GetInt("TotalCoins"), kRewardCoins));
                AdInitializer::Decide("The ad was successfully shown.");
                break;
            case RewardedVideoResult::Skipped:
                AdInitializer::Decide("The ad was skipped before reaching the end.");
                break;
            case RewardedVideoResult::Failed: AdInitializer::Decide("The ad failed to be shown."); break;
        }
    });
    AdInitializer::LetBackKeyClose(1);
}

}  // namespace gw
