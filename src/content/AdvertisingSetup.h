#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/services/AdManager.h"
#include "src/services/AdNetworkController.h"

namespace Tindrel {

// The authored advertising configuration (assets/Advertising.json): the banner's network, the
// interstitial rules, the rewarded networks, the delays and the three ad unit identifiers. Fields
// named as AdManager's and AdNetworkController's; the delays may be left out.
class AdvertisingSetup {
public:
    static constexpr std::string_view kPath = "Advertising";

    // Read once when the hub's template is made. A missing or malformed file is reported on stderr
    // and the game runs without advertisements (no banner, no rules, no rewarded networks).
    static AdvertisingSetup Load();

    // Whether an ad unit identifier has the network's "ca-app-pub-<digits>/<digits>" form.
    static bool IsAdUnitId(std::string_view id);

    const AdManager::Authored& Manager() const { return manager; }
    const AdNetworkController::Authored& Network() const { return network; }

    void Read(engine::RecordReader& reader);

private:
    AdManager::Authored manager;
    AdNetworkController::Authored network;
};

}  // namespace Tindrel
