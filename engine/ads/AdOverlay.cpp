#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace engine::ads {

namespace {
constexpr Color kBackdrop(0.05f, 0.06f, 0.08f, 0.97f);
constexpr Color kCard(0.98f, 0.80f, 0.26f, 1.f);
constexpr Color kInk(0.10f, 0.10f, 0.12f, 1.f);
}  // namespace

AdOverlay::~AdOverlay() { TearDown(); }

AdKind AdOverlay::Kind() const { return ad_ ? ad_->kind() : AdKind::None; }

float AdOverlay::SecondsLeft() const {
    if (!ad_) return 0.f;
    return static_cast<float>(std::max(0.0, endsAt_ - sdk_.Now()));
}

std::string AdOverlay::Product() const { return ad_ ? ad_->product() : std::string(); }

void AdOverlay::Close() {
    if (!ad_) return;
    const bool watched = IsWatched();
    std::shared_ptr<FullScreenAd> ad = std::move(ad_);
    ad_.reset();
    TearDown();
    ad->Finished(watched);
}

void AdOverlay::Present(std::shared_ptr<FullScreenAd> ad) {
    ad_ = std::move(ad);
    endsAt_ = sdk_.Now() + sdk_.settings().watchSeconds;
    ++shownCount_;
    HoldGameTime(true);
    Build();
    Tick();
}

void AdOverlay::Dismiss(const FullScreenAd* ad) {
    if (!ad_ || ad_.get() != ad) return;
    ad_.reset();
    TearDown();
}

void AdOverlay::Tick() {
    Text* text = countdown_.get();
    if (!ad_ || !text) return;
    const int second = static_cast<int>(std::ceil(SecondsLeft()));
    if (second == shownSecond_) return;  // the text changes once a second
    shownSecond_ = second;
    const bool rewarded = ad_->kind() == AdKind::Rewarded;
    if (second > 0)
        text->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(second) + " s");
    else
        text->SetText(rewarded ? "Reward earned - close the ad" : "Close the ad to go on");
}

void AdOverlay::Build() {
    Engine* engine = Engine::Current();
    if (!engine || root_) return;
    SceneObject* root = engine->persistentScene().CreateObject("AdOverlay");
    UiFactory::AddScreenCanvas(*root, kSortingOrder);
    // Takes every pointer, so nothing under it reacts while the advertisement shows.
    UiFactory::RectOf(*UiFactory::CreateImage(*root, "AdPanel", kBackdrop))->Stretch();

    Image* card = UiFactory::CreatePanel(*root, "AdCard", kCard, 32.f);
    UiFactory::RectOf(*card)->Place(Vector2(0.5f), Vector2(0.f, 40.f), Vector2(1100.f, 560.f));
    UiFactory::RectOf(
        *UiFactory::CreateText(card->sceneObject(), "AdLabel", "AD", 44.f, kInk, TextAnchor::UpperLeft, true))
        ->Place(Vector2(0.f, 1.f), Vector2(40.f, -30.f), Vector2(200.f, 60.f));
    UiFactory::RectOf(*UiFactory::CreateText(card->sceneObject(), "AdProduct", ad_->product(), 84.f, kInk,
                                             TextAnchor::MiddleCenter, true))
        ->Place(Vector2(0.5f), Vector2(0.f, 20.f), Vector2(1000.f, 120.f));
    UiFactory::RectOf(
        *UiFactory::CreateText(card->sceneObject(), "AdTagline", "Sponsored - try it today", 40.f, kInk))
        ->Place(Vector2(0.5f), Vector2(0.f, -110.f), Vector2(1000.f, 60.f));

    Text* countdown = UiFactory::CreateText(*root, "AdCountdown", "", 48.f, Color::White());
    UiFactory::RectOf(*countdown)->Place(Vector2(0.5f, 0.f), Vector2(0.f, 110.f), Vector2(1200.f, 70.f));

    Button* close =
        UiFactory::CreateButton(*root, "AdCloseButton", Color(1.f, 1.f, 1.f, 0.92f), 50.f, "X", 60.f, kInk);
    UiFactory::RectOf(*close)->Place(Vector2(1.f, 1.f), Vector2(-70.f, -70.f), Vector2(120.f, 120.f));
    close->AddListener([this] { Close(); });

    root_ = root;
    countdown_ = countdown;
    shownSecond_ = -1;
}

void AdOverlay::HoldGameTime(bool hold) {
    Engine* engine = Engine::Current();
    if (hold) {
        if (heldEngine_ || !engine) return;
        engine->HoldTime();
        heldEngine_ = engine;
        return;
    }
    // An engine that has gone since took its hold with it.
    if (heldEngine_ && heldEngine_ == engine) engine->ReleaseTime();
    heldEngine_ = nullptr;
}

void AdOverlay::TearDown() {
    HoldGameTime(false);
    if (SceneObject* root = root_.get()) SceneObject::Destroy(root);
    root_ = nullptr;
    countdown_ = nullptr;
    shownSecond_ = -1;
}

}  // namespace engine::ads
