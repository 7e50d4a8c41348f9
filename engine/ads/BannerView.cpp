#include "engine/ads/BannerView.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/CoveringStrip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace engine::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// It may be let go on the network's thread, so it leaves the strip alone: Destroy takes it away.
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& /*request*/) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk || destroyed_) return;
    sdk->CountLoad(AdKind::Banner);
    const bool filled = sdk->IsInitialized() && sdk->Draw() < sdk->settings().fillRate;
    std::string product = filled ? sdk->PickProduct() : std::string();
    std::weak_ptr<BannerView> weak = weak_from_this();
    sdk->Post(sdk->settings().latency, [sdk, weak, filled, product] {
        std::shared_ptr<BannerView> self = weak.lock();
        if (!self) return;
        if (!filled) {
            self->OnBannerAdLoadFailed.Raise(
                AdError{AdError::Code::NoFill, "no banner for " + self->adUnitId_});
            return;
        }
        // The strip is put up on the main thread, as a device's UI thread would.
        sdk->ExecuteInUpdate([weak, product] {
            if (std::shared_ptr<BannerView> banner = weak.lock()) banner->Filled(product);
        });
        self->OnBannerAdLoaded.Raise();
    });
}

void BannerView::Hide() {
    hidden_ = true;
    UpdateVisuals();
}

void BannerView::Show() {
    hidden_ = false;
    UpdateVisuals();
}

void BannerView::Destroy() {
    destroyed_ = true;
    UpdateVisuals();
}

void BannerView::Filled(const std::string& product) {
    if (destroyed_) return;
    loaded_ = true;
    product_ = product;
    if (SceneObject* strip = strip_.get()) SceneObject::Destroy(strip);  // a reload replaces the strip
    strip_ = nullptr;
    UpdateVisuals();
}

void BannerView::UpdateVisuals() {
    SceneObject* strip = strip_.get();
    if (!IsVisible()) {
        if (strip) SceneObject::Destroy(strip);
        strip_ = nullptr;
        return;
    }
    Engine* engine = Engine::Current();
    if (strip || !engine) return;
    SceneObject* root = engine->persistentScene().CreateObject("AdBanner");
    Canvas* canvas = UiFactory::AddScreenCanvas(*root, kSortingOrder);
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    const float edge = position_ == AdPosition::Bottom ? 0.f : 1.f;
    // Opaque: the scene is not drawn under it.
    root->AddComponent<CoveringStrip>(position_ == AdPosition::Top, size_.width, size_.height);
    Image* image = UiFactory::CreateImage(*root, "AdBannerStrip", Color(0.97f, 0.96f, 0.92f, 1.f));
    image->SetRaycastTarget(false);
    RectTransform* rect = UiFactory::RectOf(*image);
    rect->SetAnchors(Vector2(0.5f, edge), Vector2(0.5f, edge));
    rect->SetPivot(Vector2(0.5f, edge));
    rect->SetAnchoredPosition(Vector2(0.f));
    rect->SetSizeDelta(Vector2(static_cast<float>(size_.width), static_cast<float>(size_.height)) / scale);
    UiFactory::RectOf(*UiFactory::CreateText(image->sceneObject(), "AdBannerText",
                                             "AD  " + product_ + " - tap to learn more", 30.f,
                                             Color(0.1f, 0.1f, 0.12f, 1.f)))
        ->Stretch();
    strip_ = root;
}

}  // namespace engine::ads
