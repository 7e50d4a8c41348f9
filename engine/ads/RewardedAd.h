#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdValue.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/Reward.h"

namespace engine::ads {

// A full-screen advertisement the player chooses to watch for a reward. Watched to the end of its
// countdown and then closed, it reports the reward, then its revenue (OnAdPaid), then the close;
// closed early, only the close.
class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

    // As InterstitialAd::Load.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // Main thread: shows it over the game; `onReward` comes on the network's thread once it was
    // watched to its end.
    void Show(std::function<void(const Reward&)> onReward);

    // The network reports revenue for it: only for one watched to its end, before the closed event.
    AdEvent<AdValue> OnAdPaid;

private:
    friend class FullScreenAd;
    RewardedAd(std::string adUnitId, std::string product)
        : FullScreenAd(AdKind::Rewarded, std::move(adUnitId), std::move(product)) {}
};

}  // namespace engine::ads
