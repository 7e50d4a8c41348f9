#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdSdk.h"

namespace engine::ads {

namespace {
// A made-up revenue per watched advertisement, in micros of a dollar.
constexpr double kMinRevenueMicros = 2000, kRevenueSpreadMicros = 18000;
}  // namespace

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
    LoadAs<RewardedAd>(AdKind::Rewarded, adUnitId, std::move(callback));
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    const AdValue value{static_cast<int64_t>(kMinRevenueMicros + sdk->Draw() * kRevenueSpreadMicros), "USD"};
    // `this` lives on: the job that runs the report holds the advertisement.
    Present([this, onReward = std::move(onReward), value] {
        if (onReward) onReward(Reward{});
        OnAdPaid.Raise(value);
    });
}

}  // namespace engine::ads
