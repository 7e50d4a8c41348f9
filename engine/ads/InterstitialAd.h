#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine::ads {

// A full-screen advertisement between two moments of play.
class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    // Main thread. The callback comes once, on the network's thread, after the latency: an
    // advertisement, or no advertisement and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // Main thread: shows it over the game (or reports the failure through its event).
    void Show();

private:
    friend class FullScreenAd;
    InterstitialAd(std::string adUnitId, std::string product)
        : FullScreenAd(AdKind::Interstitial, std::move(adUnitId), std::move(product)) {}
};

}  // namespace engine::ads
