#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdSdk.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId, std::string product)
    : kind_(kind), adUnitId_(std::move(adUnitId)), product_(std::move(product)) {}

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_ && AdSdk::Current(); }

void FullScreenAd::Destroy() {
    destroyed_ = true;
    onWatched_ = nullptr;
    if (AdSdk* sdk = AdSdk::Current()) sdk->Overlay().Dismiss(this);
}

void FullScreenAd::ScheduleLoad(AdKind kind, const std::string& adUnitId,
                                std::function<void(const std::string* product, AdError error)> deliver) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;  // no network: nothing ever answers
    sdk->CountLoad(kind);
    if (!sdk->IsInitialized()) {
        sdk->Post(sdk->settings().latency, [deliver = std::move(deliver)] {
            deliver(nullptr, AdError{AdError::Code::NotInitialized, "the network is not initialised"});
        });
        return;
    }
    // Drawn now, on the main thread, so the order of draws is the order of requests.
    const bool filled = sdk->Draw() < sdk->settings().fillRate;
    std::string product = filled ? sdk->PickProduct() : std::string();
    sdk->Post(sdk->settings().latency, [deliver = std::move(deliver), filled, product, adUnitId] {
        if (filled)
            deliver(&product, AdError{});
        else
            deliver(nullptr, AdError{AdError::Code::NoFill, "no advertisement for " + adUnitId});
    });
}

void FullScreenAd::Present(std::function<void()> onWatched) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    auto self = shared_from_this();
    const auto fail = [sdk, &self](AdError::Code code, const char* why) {
        sdk->Post(0, [self, code, why] { self->OnAdFullScreenContentFailed.Raise(AdError{code, why}); });
    };
    if (shown_ || destroyed_)
        return fail(AdError::Code::NotReady, "the advertisement was shown or destroyed");
    if (sdk->Overlay().IsShowing())
        return fail(AdError::Code::NotReady, "another advertisement is on screen");
    shown_ = true;
    if (sdk->Draw() < sdk->settings().showFailRate)
        return fail(AdError::Code::ShowFailed, "the advertisement could not be shown");
    onWatched_ = std::move(onWatched);
    sdk->Overlay().Present(self);
    sdk->Post(0, [self] { self->OnAdFullScreenContentOpened.Raise(); });
}

void FullScreenAd::Finished(bool watched) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    auto self = shared_from_this();
    // Same due time, posted in this order: a watched one reports before its close.
    if (watched && onWatched_) sdk->Post(0, [self, report = std::move(onWatched_)] { report(); });
    onWatched_ = nullptr;
    sdk->Post(0, [self] { self->OnAdFullScreenContentClosed.Raise(); });
}

}  // namespace engine::ads
