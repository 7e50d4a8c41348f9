#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdKind.h"
#include "engine/ads/AdRequest.h"

namespace engine::ads {

// What interstitial and rewarded advertisements share: a loaded advertisement is shown once, as a
// full-screen overlay over the game, and reports through its events on the network's thread.
// Everything else (load, can-show, show, destroy) is called on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // The made-up product it advertises.
    const std::string& product() const { return product_; }

    // Loaded, not shown yet, not destroyed, and the network is still there.
    bool CanShowAd() const;
    // Frees it: it can no longer be shown, and one that is on screen goes away without an event.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Its full-screen content appeared on screen.
    AdEvent<> OnAdFullScreenContentOpened;
    // Its full-screen content was closed.
    AdEvent<> OnAdFullScreenContentClosed;
    // Its full-screen content could not be shown.
    AdEvent<AdError> OnAdFullScreenContentFailed;

    // For the overlay, main thread: the player closed it, after the countdown or before it.
    void Finished(bool watched);

protected:
    FullScreenAd(AdKind kind, std::string adUnitId, std::string product);

    // Shows it, or reports the failure; `onWatched` runs on the network's thread when it was watched
    // to its end, before the closed event.
    void Present(std::function<void()> onWatched);

    // Load for either kind: after the latency, on the network's thread, `done` gets the made
    // advertisement or the error.
    template <class Ad>
    static void LoadAs(AdKind kind, const std::string& adUnitId,
                       std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
        ScheduleLoad(kind, adUnitId,
                     [adUnitId, done = std::move(done)](const std::string* product, AdError error) {
                         if (product)
                             done(std::shared_ptr<Ad>(new Ad(adUnitId, *product)), std::nullopt);
                         else
                             done(nullptr, std::move(error));
                     });
    }

private:
    // Draws the fill now; after the latency, on the network's thread, `deliver` gets the product of
    // a filled request or null and the error.
    static void ScheduleLoad(AdKind kind, const std::string& adUnitId,
                             std::function<void(const std::string* product, AdError error)> deliver);

    const AdKind kind_;
    const std::string adUnitId_;
    const std::string product_;
    std::function<void()> onWatched_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
