#include "engine/ads/InterstitialAd.h"

namespace engine::ads {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
    LoadAs<InterstitialAd>(AdKind::Interstitial, adUnitId, std::move(callback));
}

void InterstitialAd::Show() { Present(nullptr); }

}  // namespace engine::ads
