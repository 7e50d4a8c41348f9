#include "src/content/CharacterViewTemplate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/CharacterItemTemplate.h"
#include "src/content/HudSprites.h"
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

constexpr float kMargin = UiPalette::kMargin;

constexpr float kTopBar = 110.f;       // the close button and the purse
constexpr float kBelowTopBar = 175.f;  // where the list and the statistics start, from the top
constexpr float kListWidth = 220.f;
constexpr Vector2 kStatsSize{640, 500};
constexpr float kStatRowsTop = 128.f;
constexpr float kStatRowHeight = 72.f;
constexpr float kButtonHeight = 124.f;
constexpr float kButtonGap = 20.f;
constexpr float kButtonsTop = kBelowTopBar + kStatsSize.y + 24.f;  // from the top, of the button row

constexpr Color kTrack = Color(0.02f, 0.04f, 0.1f, 0.6f);
constexpr Color kHealthColor = Color::Hex(0x3CC46B);
constexpr Color kHeartColor = Color::Hex(0xFF5A6A);
constexpr Color kRangeColor = Color::Hex(0x4FA3FF);
constexpr Color kAccuracyColor = Color::Hex(0xB07CFF);

constexpr auto Picture = &ScreenWidgets::Picture;
constexpr auto Label = &ScreenWidgets::Label;

// One statistic: its icon and name, "current/max" on the right, and the bar under them.
void StatRow(SceneObject& panel, int row, const std::string& name, const std::string& title,
             std::shared_ptr<const engine::Sprite> icon, const Color& iconColor, const Color& barColor,
             Image*& slider, Text*& amount) {
    const float top = -kStatRowsTop - kStatRowHeight * float(row);
    Picture(panel, name + "Icon", iconColor, std::move(icon), kTopLeft, Vector2(52, top - 30), Vector2(46));
    Label(panel, name + "Label", title, 26, UiPalette::kTextSoft, TextAnchor::MiddleLeft, true, kTopLeft,
          Vector2(94, top - 16), Vector2(300, 36), Vector2(0, 0.5f));
    amount = Label(panel, name + "AmountText", "0/0", 30, UiPalette::kText, TextAnchor::MiddleRight, true,
                   kTopRight, Vector2(-32, top - 16), Vector2(240, 36), Vector2(1, 0.5f));
    constexpr float kBarHeight = 18.f;
    constexpr float kInset = 3.f;
    Image* track = UiFactory::CreatePanel(panel, name + "Bar", kTrack, kBarHeight * 0.5f);
    track->SetRaycastTarget(false);
    engine::RectTransform* rect = UiFactory::RectOf(*track);
    rect->SetAnchors(kTopLeft, kTopRight);
    rect->SetPivot(Vector2(0, 1));
    rect->SetOffsets(Vector2(94, top - 44 - kBarHeight), Vector2(-32, top - 44));
    slider =
        UiFactory::CreatePanel(track->sceneObject(), name + "Slider", barColor, kBarHeight * 0.5f - kInset);
    slider->SetRaycastTarget(false);
    slider->SetFillMethod(engine::FillMethod::Horizontal);
    slider->SetFillOrigin(engine::FillOrigin::Left);
    UiFactory::RectOf(*slider)->Stretch(Vector2(kInset), Vector2(kInset));
}

// The name, the level and the five statistics, top right.
void BuildStats(SceneObject& root, CharacterViewController::Authored& a) {
    Image* panel = UiFactory::CreatePanel(root, "StatsPanel", UiPalette::kPanel, UiPalette::kPanelRadius);
    panel->SetRaycastTarget(false);
    UiFactory::RectOf(*panel)->Place(kTopRight, Vector2(-kMargin, -kBelowTopBar), kStatsSize, kTopRight);
    SceneObject& p = panel->sceneObject();
    a.characterNameText = Label(p, "CharacterNameText", "", 54, UiPalette::kText, TextAnchor::MiddleLeft,
                                true, kTopLeft, Vector2(32, -56), Vector2(380, 70), Vector2(0, 0.5f));
    a.characterLevelText =
        Label(p, "CharacterLevelText", "Level: 1", 36, UiPalette::kPrimaryLight, TextAnchor::MiddleRight,
              true, kTopRight, Vector2(-32, -58), Vector2(220, 56), Vector2(1, 0.5f));
    Image* rule = UiFactory::CreateImage(p, "Rule", Color(1, 1, 1, 0.12f));
    rule->SetRaycastTarget(false);
    engine::RectTransform* ruleRect = UiFactory::RectOf(*rule);
    ruleRect->SetAnchors(kTopLeft, kTopRight);
    ruleRect->SetOffsets(Vector2(28, -106), Vector2(-28, -104));

    StatRow(p, 0, "Health", "HEALTH", SpriteFactory::GetIcon(Icon::Heart), kHeartColor, kHealthColor,
            a.healthSlider, a.healthAmountText);
    StatRow(p, 1, "Damage", "DAMAGE", HudSprites::Damage(), UiPalette::kPrimary, UiPalette::kPrimary,
            a.damageSlider, a.damageAmountText);
    StatRow(p, 2, "Range", "RANGE", HudSprites::Range(), kRangeColor, kRangeColor, a.rangeSlider,
            a.rangeAmountText);
    StatRow(p, 3, "Accuracy", "ACCURACY", HudSprites::Accuracy(), kAccuracyColor, kAccuracyColor,
            a.accuracySlider, a.accuracyAmountText);
    StatRow(p, 4, "BulletPerMinute", "FIRE RATE", HudSprites::FireRate(), UiPalette::kCoin, UiPalette::kCoin,
            a.bulletPerMinuteSlider, a.bulletPerMinuteAmountText);
}

// A purchase button: its caption on top and the price with a coin under it; answers the price's text.
Text* PriceButton(SceneObject& root, const std::string& name, const std::string& caption, float x,
                  float width, engine::Button*& button) {
    button = ScreenWidgets::RaisedButton(root, name, UiPalette::kPrimary, kTopRight,
                                         Vector2(x, -kButtonsTop - kButtonHeight * 0.5f),
                                         Vector2(width, kButtonHeight));
    SceneObject& face = *button->sceneObject().FindChild("Face");
    Text* title = Label(face, "Caption", caption, 30, UiPalette::kText, TextAnchor::MiddleCenter, true,
                        Vector2(0.5f, 1), Vector2(0, -30), Vector2(width, 40), kCentre);
    title->SetOutline(Color(0, 0, 0, 0.25f), 2.f);
    Picture(face, "CoinIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Coin), Vector2(0.5f, 0),
            Vector2(-58, 36), Vector2(46));
    Text* price = Label(face, name == "UnlockButton" ? "UnlockPriceText" : "UpgradePriceText", "0", 44,
                        UiPalette::kText, TextAnchor::MiddleLeft, true, Vector2(0.5f, 0), Vector2(-26, 36),
                        Vector2(width * 0.5f, 56), Vector2(0, 0.5f));
    price->SetOutline(Color(0, 0, 0, 0.25f), 2.f);
    return price;
}

// Under the statistics: unlock (the whole row) while locked; else upgrade or the maximum-level
// marker on the left and select on the right.
engine::Button* BuildButtons(SceneObject& root, CharacterViewController::Authored& a) {
    const float rowWidth = kStatsSize.x;
    const float half = (rowWidth - kButtonGap) * 0.5f;
    const float leftX = -kMargin - rowWidth + half * 0.5f;
    const float rightX = -kMargin - half * 0.5f;

    a.unlockPriceText =
        PriceButton(root, "UnlockButton", "UNLOCK", -kMargin - rowWidth * 0.5f, rowWidth, a.unlockButton);
    a.unlockButtonTrans = UiFactory::RectOf(*a.unlockButton);
    a.upgradePriceText = PriceButton(root, "UpgradeButton", "UPGRADE", leftX, half, a.upgradeButton);
    a.upgradeButtonTrans = UiFactory::RectOf(*a.upgradeButton);

    Image* max = UiFactory::CreatePanel(root, "MaxLevelPanel", UiPalette::kPanel, kButtonHeight * 0.5f);
    max->SetRaycastTarget(false);
    a.maxLevelPanel = UiFactory::RectOf(*max);
    a.maxLevelPanel->Place(kTopRight, Vector2(leftX, -kButtonsTop - kButtonHeight * 0.5f),
                           Vector2(half, kButtonHeight), kCentre);
    Image* maxFrame = UiFactory::CreateImage(max->sceneObject(), "Frame", UiPalette::kCoin,
                                             SpriteFactory::RoundedFrame(kButtonHeight * 0.5f, 4.f));
    maxFrame->SetType(engine::ImageType::Sliced);
    maxFrame->SetRaycastTarget(false);
    UiFactory::RectOf(*maxFrame)->Stretch();
    Picture(max->sceneObject(), "StarIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Star),
            Vector2(0, 0.5f), Vector2(60, 0), Vector2(54));
    Label(max->sceneObject(), "MaxLevelText", "MAX LEVEL", 34, UiPalette::kCoin, TextAnchor::MiddleCenter,
          true, kCentre, Vector2(26, 0), Vector2(half - 90, kButtonHeight), kCentre);

    engine::Button* select = ScreenWidgets::RaisedButton(root, "SelectButton", UiPalette::kConfirm, kTopRight,
                                                         Vector2(rightX, -kButtonsTop - kButtonHeight * 0.5f),
                                                         Vector2(half, kButtonHeight), "SELECT", 42,
                                                         SpriteFactory::GetIcon(Icon::Check));
    a.selectButtonTrans = UiFactory::RectOf(*select);
    return select;
}

// The tile list down the left side, scrolling when the roster is taller than the screen.
void BuildList(SceneObject& root, CharacterViewController::Authored& a) {
    Image* panel =
        UiFactory::CreatePanel(root, "CharacterListPanel", UiPalette::kPanel, UiPalette::kPanelRadius);
    panel->SetRaycastTarget(false);
    engine::RectTransform* rect = UiFactory::RectOf(*panel);
    rect->SetAnchors(Vector2(0, 0), Vector2(0, 1));
    rect->SetPivot(Vector2(0, 0.5f));
    rect->SetOffsets(Vector2(kMargin, kMargin), Vector2(kMargin + kListWidth, -kBelowTopBar));
    engine::ScrollRect* scroll =
        UiFactory::CreateScrollView(panel->sceneObject(), "CharacterList", false, true);
    UiFactory::RectOf(*scroll)->Stretch(Vector2(0, 10), Vector2(0, 10));
    a.characterItemContentTrans = scroll->content();
    a.characterItemContentTrans->sceneObject().SetName("CharacterItemContent");
    a.itemStep = Vector2(0, -190);
    a.itemPadding = 15;
}

CharacterViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    CharacterViewController::Authored a;
    a.canvasGroup = root.AddComponent<engine::CanvasGroup>();
    ScreenWidgets::EdgeShade(root, "TopShade", true, 260, 0.75f);

    engine::Button* close =
        ScreenWidgets::RoundButton(root, "CloseButton", UiPalette::kSecondary, Icon::Home, kTopLeft,
                                   Vector2(kMargin + kTopBar * 0.5f, -kMargin - kTopBar * 0.5f), kTopBar);
    Text* title = Label(root, "Title", "GARAGE", 84, UiPalette::kText, TextAnchor::MiddleCenter, true,
                        Vector2(0.5f, 1), Vector2(0, -kMargin - kTopBar * 0.5f), Vector2(900, 110), kCentre);
    title->SetOutline(UiPalette::kOutline, 4.f);
    a.totalCoinsText = ScreenWidgets::CoinPill(root, "TotalCoins", kTopRight,
                                               Vector2(-kMargin, -kMargin - 13), Vector2(330, 84), kTopRight);

    BuildList(root, a);
    BuildStats(root, a);
    engine::Button* select = BuildButtons(root, a);
    engine::Button* unlock = a.unlockButton;
    engine::Button* upgrade = a.upgradeButton;

    // By the tank, which stands left of the middle (between the list and the statistics).
    Image* locked = UiFactory::CreatePanel(root, "LockedPanel", UiPalette::kPanelDeep.WithAlpha(0.85f), 40);
    locked->SetRaycastTarget(false);
    a.lockedPanelTrans = UiFactory::RectOf(*locked);
    a.lockedPanelTrans->Place(Vector2(0.34f, 0.5f), Vector2(0, -230), Vector2(300, 80), kCentre);
    Picture(locked->sceneObject(), "LockIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Lock),
            Vector2(0, 0.5f), Vector2(52, 0), Vector2(48));
    Label(locked->sceneObject(), "LockedText", "LOCKED", 38, UiPalette::kText, TextAnchor::MiddleCenter, true,
          kCentre, Vector2(26, 0), Vector2(200, 80), kCentre);

    a.characterItemControllerTemplate = CharacterItemTemplate();
    CharacterViewController* view = root.AddComponent<CharacterViewController>(std::move(a));
    close->AddListener([view] { view->OnClickCloseButton(); });
    unlock->AddListener([view] { view->OnClickUnlockButton(); });
    upgrade->AddListener([view] { view->OnClickUpgradeButton(); });
    select->AddListener([view] { view->OnClickSelectButton(); });
    return view;
}

}  // namespace

engine::Template<CharacterViewController> CharacterViewTemplate() {
    return engine::Template<CharacterViewController>("CharacterView", Build);
}

}  // namespace Tindrel
