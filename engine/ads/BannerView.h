#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ads {

// A banner: a strip at an edge of the screen (the bottom, for the game) that appears by itself once
// a load has filled it. It only shows; it never takes the pointer from the game's buttons under it.
// Calls come on the main thread; its events on the network's thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static constexpr int kSortingOrder = 29000;

    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    // Requests a banner; a filled one shows at once (unless hidden), a failed one leaves it empty.
    void LoadAd(const AdRequest& request);
    void Hide();
    void Show();
    // Takes it off the screen for good.
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    // Loaded, not hidden, not destroyed.
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    const std::string& product() const { return product_; }

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    // Main thread, from the network: the load came back filled.
    void Filled(const std::string& product);
    void UpdateVisuals();

    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    std::string product_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    Ref<SceneObject> strip_;
};

}  // namespace engine::ads
