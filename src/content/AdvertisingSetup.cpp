#include "src/content/AdvertisingSetup.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tindrel {

namespace {

constexpr std::string_view kPublisherPrefix = "ca-app-pub-";

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

AdvertisingSetup AdvertisingSetup::Load() {
    try {
        if (auto setup = engine::Resources::Load<AdvertisingSetup>(kPath)) return *setup;
        engine::Log::Say("%.*s.json not found under %s; the game runs without advertisements",
                         static_cast<int>(kPath.size()), kPath.data(),
                         engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        engine::Log::Say("%s; the game runs without advertisements", error.what());
    }
    return AdvertisingSetup{};
}

bool AdvertisingSetup::IsAdUnitId(std::string_view id) {
    if (!id.starts_with(kPublisherPrefix)) return false;
    id.remove_prefix(kPublisherPrefix.size());
    const size_t slash = id.find('/');
    return slash != std::string_view::npos && AllDigits(id.substr(0, slash)) &&
           AllDigits(id.substr(slash + 1));
}

void AdvertisingSetup::Read(engine::RecordReader& reader) {
    reader.Read("bannerAdType", manager.bannerAdType);
    reader.Read("listInterstitialAdConfiguration", manager.listInterstitialAdConfiguration);
    reader.Read("listRewardedAdType", manager.listRewardedAdType);
    const auto readDelay = [&reader](std::string_view field, float& out) {
        if (reader.ReadOptional(field, out) && !(out >= 0)) reader.Fail(field, "must be 0 or more seconds");
    };
    readDelay("delayTimeWhenShowingBannerAd", manager.delayTimeWhenShowingBannerAd);
    readDelay("delayTimeWhenShowingRewardedAd", manager.delayTimeWhenShowingRewardedAd);
    readDelay("delayTimeWhenRewardingCoins", manager.delayTimeWhenRewardingCoins);
    for (auto [field, id] :
         {std::pair<std::string_view, std::string*>{"androidBannerID", &network.androidBannerID},
          {"androidInterstitialAdID", &network.androidInterstitialAdID},
          {"androidRewardedAdID", &network.androidRewardedAdID}}) {
        reader.Read(field, *id);
        if (!IsAdUnitId(*id))
            reader.Fail(field, "is not an ad unit identifier (ca-app-pub-<digits>/<digits>)");
    }
}

}  // namespace Tindrel
