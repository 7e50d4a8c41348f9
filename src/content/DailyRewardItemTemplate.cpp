#include "src/content/DailyRewardItemTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/ScreenWidgets.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Icon;
using engine::SpriteFactory;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

constexpr Vector2 kSize{184, 290};
constexpr float kBandHeight = 58.f;
constexpr Vector2 kCentre{0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

DailyRewardItemController* Build(engine::SceneObject& root) {
    UiFactory::AddRect(root)->Place(kCentre, Vector2(0), kSize, kCentre);
    engine::Image* tile = root.AddComponent<engine::Image>();
    tile->SetColor(UiPalette::kPanelDeep);
    tile->SetSprite(SpriteFactory::RoundedRect(UiPalette::kPanelRadius));
    tile->SetType(engine::ImageType::Sliced);
    tile->SetRaycastTarget(false);

    // The label band across the top of the tile.
    engine::Image* band =
        UiFactory::CreatePanel(root, "DayBand", UiPalette::kBackgroundTop, UiPalette::kPanelRadius);
    band->SetRaycastTarget(false);
    UiFactory::RectOf(*band)->Place(kTop, Vector2(0, -8), Vector2(kSize.x - 16, kBandHeight), kTop);

    DailyRewardItemController::Authored a;
    a.rewardDayTxt =
        ScreenWidgets::Label(root, "RewardDayText", "DAY 1", 30, UiPalette::kText, TextAnchor::MiddleCenter,
                             true, kTop, Vector2(0, -37), Vector2(kSize.x, 50), kCentre);
    engine::Image* glow =
        ScreenWidgets::Picture(root, "CoinGlow", UiPalette::kCoin.WithAlpha(0.25f),
                               SpriteFactory::SoftCircle(), kCentre, Vector2(0, -2), Vector2(170));
    glow->SetPreserveAspect(false);
    ScreenWidgets::Picture(root, "CoinIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Coin), kCentre,
                           Vector2(0, -2), Vector2(100));
    a.rewardedCoinTxt =
        ScreenWidgets::Label(root, "RewardedCoinText", "0", 46, UiPalette::kCoin, TextAnchor::MiddleCenter,
                             true, kBottom, Vector2(0, 40), Vector2(kSize.x, 56), kCentre);

    // Claimed: a green check over the coins, under the day's label.
    engine::Image* claimed =
        UiFactory::CreatePanel(root, "ClaimedPanel", UiPalette::kPanelDeep, UiPalette::kPanelRadius);
    claimed->SetRaycastTarget(false);
    UiFactory::RectOf(*claimed)->Stretch(Vector2(0), Vector2(0, kBandHeight + 12));
    a.claimedPanel = &claimed->sceneObject();
    ScreenWidgets::Picture(*a.claimedPanel, "CheckBack", UiPalette::kConfirm, SpriteFactory::Circle(),
                           kCentre, Vector2(0, 30), Vector2(104));
    ScreenWidgets::Picture(*a.claimedPanel, "CheckIcon", UiPalette::kText,
                           SpriteFactory::GetIcon(Icon::Check), kCentre, Vector2(0, 30), Vector2(64));
    ScreenWidgets::Label(*a.claimedPanel, "ClaimedText", "CLAIMED", 28, UiPalette::kConfirm,
                         TextAnchor::MiddleCenter, true, kBottom, Vector2(0, 40), Vector2(kSize.x, 40),
                         kCentre);
    a.claimedPanel->SetActive(false);
    return root.AddComponent<DailyRewardItemController>(a);
}

}  // namespace

engine::Template<DailyRewardItemController> DailyRewardItemTemplate() {
    return engine::Template<DailyRewardItemController>("DailyRewardItem", Build);
}

}  // namespace Tindrel
