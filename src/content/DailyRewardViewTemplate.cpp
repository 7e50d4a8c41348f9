#include "src/content/DailyRewardViewTemplate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/DailyRewardItemTemplate.h"
#include "src/content/ScreenAnchors.h"
#include "src/content/ScreenWidgets.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Icon;
using engine::Image;
using engine::SceneObject;
using engine::SpriteFactory;
using engine::Text;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

// Fits the narrowest canvas (1440 wide) with a margin on each side.
constexpr Vector2 kCardSize{1380, 760};
constexpr float kInset = 36.f;
constexpr float kTilePitch = 200.f;  // nine tiles of 184 in a row 1784 wide...
constexpr float kTileScale = 0.72f;  // ...shown at 1284, inside the card's insets
constexpr Vector2 kBottomBox{400, 124};
constexpr float kBottomY = 40.f + 62.f;  // centre of the bottom row, from the card's bottom
constexpr float kBottomPitch = 440.f;

// A dark box in the bottom row with a small caption on top; answers the box.
SceneObject& CaptionBox(SceneObject& card, const std::string& name, const std::string& caption, float x) {
    Image* box = UiFactory::CreatePanel(card, name, UiPalette::kPanelDeep, kBottomBox.y * 0.5f);
    box->SetRaycastTarget(false);
    UiFactory::RectOf(*box)->Place(kBottom, Vector2(x, kBottomY), kBottomBox, kCentre);
    ScreenWidgets::Label(box->sceneObject(), "Caption", caption, 26, UiPalette::kTextSoft,
                         TextAnchor::MiddleCenter, true, kTop, Vector2(0, -28), Vector2(kBottomBox.x, 36),
                         kCentre);
    return box->sceneObject();
}

DailyRewardViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    DailyRewardViewController::Authored a;
    a.canvasGroup = root.AddComponent<engine::CanvasGroup>();

    // The dim takes the pointers, so the home screen's scene under it does not react.
    Image* dim = UiFactory::CreateImage(root, "Dim", Color(0.02f, 0.03f, 0.08f, 0.62f));
    UiFactory::RectOf(*dim)->Stretch();
    Image* card = UiFactory::CreatePanel(root, "Card", UiPalette::kPanel.WithAlpha(0.97f), 40);
    UiFactory::RectOf(*card)->Place(kCentre, Vector2(0), kCardSize, kCentre);
    SceneObject& c = card->sceneObject();

    ScreenWidgets::Picture(c, "TitleGlow", UiPalette::kPrimary.WithAlpha(0.18f), SpriteFactory::SoftCircle(),
                           kTop, Vector2(0, -70), Vector2(900, 240))
        ->SetPreserveAspect(false);
    ScreenWidgets::Picture(c, "GiftIcon", UiPalette::kPrimary, SpriteFactory::GetIcon(Icon::Gift), kTop,
                           Vector2(-330, -74), Vector2(84));
    Text* title =
        ScreenWidgets::Label(c, "Title", "DAILY REWARD", 76, UiPalette::kText, TextAnchor::MiddleCenter, true,
                             kTop, Vector2(40, -74), Vector2(760, 100), kCentre);
    title->SetOutline(UiPalette::kOutline, 4.f);
    ScreenWidgets::Label(c, "Subtitle", "A gift every day: come back tomorrow for the next one!", 30,
                         UiPalette::kTextSoft, TextAnchor::MiddleCenter, false, kTop, Vector2(0, -142),
                         Vector2(1300, 44), kCentre);
    a.totalCoinsText = ScreenWidgets::CoinPill(c, "TotalCoins", kTopLeft, Vector2(kInset + 20, -kInset - 6),
                                               Vector2(250, 80), kTopLeft);
    // Darker than the card it sits on.
    a.totalCoinsText->sceneObject().parent()->GetComponent<Image>()->SetColor(UiPalette::kPanelDeep);
    engine::Button* close = ScreenWidgets::RoundButton(c, "CloseButton", UiPalette::kAlert, Icon::Close,
                                                       kTopRight, Vector2(-kInset - 50, -kInset - 50), 100);

    a.dailyrewardItemsPanelTrans = UiFactory::CreateRect(c, "DailyRewardItems");
    a.dailyrewardItemsPanelTrans->Place(kCentre, Vector2(0, 24),
                                        Vector2((kCardSize.x - 2 * kInset) / kTileScale, 290), kCentre);
    a.dailyrewardItemsPanelTrans->transform().SetLocalScale(engine::Vector3(kTileScale, kTileScale, 1));
    a.dailyRewardItemControllerTemplate = DailyRewardItemTemplate();
    a.itemPitch = kTilePitch;

    SceneObject& next = CaptionBox(c, "NextRewardPanel", "NEXT REWARD", -kBottomPitch);
    ScreenWidgets::Picture(next, "CoinIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Coin), kBottom,
                           Vector2(-56, 42), Vector2(52));
    a.rewardCoinText =
        ScreenWidgets::Label(next, "RewardCoinText", "0", 46, UiPalette::kCoin, TextAnchor::MiddleLeft, true,
                             kBottom, Vector2(-22, 42), Vector2(240, 60), Vector2(0, 0.5f));

    SceneObject& countdown = CaptionBox(c, "NextRewardTimePanel", "NEXT GIFT IN", 0);
    a.nextRewardTimePanelTrans = countdown.GetComponent<engine::RectTransform>();
    a.nextRewardTimeText = ScreenWidgets::Label(countdown, "NextRewardTimeText", "24:0:0", 48,
                                                UiPalette::kText, TextAnchor::MiddleCenter, true, kBottom,
                                                Vector2(0, 42), Vector2(kBottomBox.x, 60), kCentre);
    // Over the countdown, which shows only while the claim is not offered.
    engine::Button* claim =
        ScreenWidgets::RaisedButton(c, "ClaimButton", UiPalette::kConfirm, kBottom, Vector2(0, kBottomY),
                                    kBottomBox, "CLAIM", 52, SpriteFactory::GetIcon(Icon::Gift));
    a.claimButtonTrans = UiFactory::RectOf(*claim);
    a.freeCoinsButton = ScreenWidgets::RaisedButton(c, "FreeCoinsButton", UiPalette::kPrimary, kBottom,
                                                    Vector2(kBottomPitch, kBottomY), kBottomBox, "FREE COINS",
                                                    40, SpriteFactory::GetIcon(Icon::Play));
    engine::Button* freeCoins = a.freeCoinsButton;

    DailyRewardViewController* view = root.AddComponent<DailyRewardViewController>(std::move(a));
    claim->AddListener([view] { view->OnClickClaimButton(); });
    freeCoins->AddListener([view] { view->OnClickFreeCoinsButton(); });
    close->AddListener([view] { view->OnClickCloseButton(); });
    return view;
}

}  // namespace

engine::Template<DailyRewardViewController> DailyRewardViewTemplate() {
    return engine::Template<DailyRewardViewController>("DailyRewardView", Build);
}

}  // namespace Tindrel
