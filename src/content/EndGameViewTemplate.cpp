#include "src/content/EndGameViewTemplate.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/EffectShapes.h"
#include "src/content/NoticeTemplate.h"
#include "src/content/ScreenAnchors.h"
#include "src/content/ScreenWidgets.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Button;
using engine::Color;
using engine::Icon;
using engine::SceneObject;
using engine::SpriteFactory;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;
using W = ScreenWidgets;

constexpr float kTopHeight = 420;
constexpr float kBottomHeight = 230 + UiPalette::kBannerReserve;
constexpr Vector2 kCoinsPanelSize{800, 270};
constexpr float kRound = 124;
constexpr Vector2 kPlaySize{560, 150};
constexpr Color kFailed = Color::Hex(0xFF6B6B);

// Twelve rays from the centre, fading out toward the rim; white, to be tinted.
std::shared_ptr<const engine::Sprite> Sunburst() {
    static const auto sprite = [] {
        constexpr int kRays = 12;
        return EffectShapes::AsSprite(EffectShapes::PaintWide(
            256, 256, [](Vector2 p) { return EffectShapes::Circle(p, Vector2(0), 0.99f); },
            [](Vector2 p) {
                const float angle = std::atan2(p.y, p.x) * engine::Mathf::Rad2Deg / 360.f * float(kRays);
                const float inRay = std::abs(angle - std::round(angle)) < 0.25f ? 1.f : 0.f;
                const float fade = engine::Mathf::Clamp01(1.f - glm::length(p));
                return Color(1, 1, 1, inRay * fade * fade);
            }));
    }();
    return sprite;
}

engine::RectTransform* Bar(SceneObject& root, const char* name, bool top, float height, float hiddenY) {
    engine::RectTransform* bar = UiFactory::CreateRect(root, name);
    const float y = top ? 1.f : 0.f;
    bar->SetAnchors(Vector2(0, y), Vector2(1, y));
    bar->SetPivot(Vector2(0.5f, y));
    bar->SetAnchoredPosition(Vector2(0, hiddenY));
    bar->SetSizeDelta(Vector2(0, height));
    return bar;
}

engine::Text* Caption(SceneObject& parent, const char* name, const char* text, const Color& color) {
    engine::Text* caption = W::Label(parent, name, text, 108, color, TextAnchor::MiddleCenter, true,
                                     Vector2(0.5f, 1), Vector2(0, -190), Vector2(1500, 140), kCentre);
    caption->SetWrap(false);
    caption->SetOutline(UiPalette::kOutline, 6.f);
    return caption;
}

EndGameViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    EndGameViewController::Authored a;
    a.mainCanvasGroup = root.AddComponent<engine::CanvasGroup>();
    engine::Image* dim = UiFactory::CreateImage(root, "Dim", UiPalette::kPanelDeep.WithAlpha(0.74f));
    UiFactory::RectOf(*dim)->Stretch();

    // Top: the rays, the caption, the level; the purse in the corner.
    engine::RectTransform* top = Bar(root, "TopPanel", true, kTopHeight, EndGameViewController::kTopHiddenY);
    a.topPanelTrans = top;
    SceneObject& t = top->sceneObject();
    a.sunbrustImageTrans =
        UiFactory::RectOf(*W::Picture(t, "SunbrustImage", UiPalette::kCoin.WithAlpha(0.5f), Sunburst(),
                                      Vector2(0.5f, 1), Vector2(0, -200), Vector2(820)));
    a.levelCompletedTextTrans =
        UiFactory::RectOf(*Caption(t, "LevelCompletedText", "LEVEL COMPLETE!", UiPalette::kCoin));
    a.levelFailedTextTrans = UiFactory::RectOf(*Caption(t, "LevelFailedText", "LEVEL FAILED", kFailed));
    a.currentLevelText = W::TextPill(t, "LevelPanel", "Level: 1", Vector2(0.5f, 1), Vector2(0, -318),
                                     Vector2(300, 76), kCentre);
    a.totalCoinsText =
        W::CoinPill(t, "CoinPanel", Vector2(1, 1), Vector2(-UiPalette::kMargin, -UiPalette::kMargin),
                    Vector2(300, 80), Vector2(1, 1));

    // Middle: the run's coins, claimed as they are or doubled first.
    engine::Image* coins = UiFactory::CreatePanel(root, "CollectedCoinsPanel", UiPalette::kPanel, 32);
    coins->SetRaycastTarget(false);
    UiFactory::RectOf(*coins)->Place(kCentre, Vector2(0, -20), kCoinsPanelSize, kCentre);
    a.collectedCoinsCanvasGroup = coins->sceneObject().AddComponent<engine::CanvasGroup>();
    SceneObject& c = coins->sceneObject();
    W::Label(c, "Heading", "COINS COLLECTED", 30, UiPalette::kTextSoft, TextAnchor::MiddleCenter, true,
             Vector2(0.5f, 1), Vector2(0, -36), Vector2(700, 44), kCentre);
    W::Picture(c, "CoinIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Coin), Vector2(0.5f, 1),
               Vector2(-110, -108), Vector2(76));
    a.collectedCoinsText =
        W::Label(c, "CollectedCoinsText", "0", 72, UiPalette::kCoin, TextAnchor::MiddleLeft, true,
                 Vector2(0.5f, 1), Vector2(-60, -108), Vector2(240, 90), Vector2(0, 0.5f));
    // Doubling sits beside the number it doubles, so the claim stays centred without it.
    Button* doubleCoins =
        W::RaisedButton(c, "DoubleCoinButton", UiPalette::kPrimary, Vector2(0.5f, 1), Vector2(250, -108),
                        Vector2(210, 84), "x2", 44, SpriteFactory::GetIcon(Icon::Play));
    Button* claim = W::RaisedButton(c, "ClaimButton", UiPalette::kConfirm, Vector2(0.5f, 0), Vector2(0, 70),
                                    Vector2(380, 96), "CLAIM", 46, SpriteFactory::GetIcon(Icon::Check));
    a.doubleCoinButtonTrans = UiFactory::RectOf(*doubleCoins);

    // Bottom: home, play on, characters, share.
    engine::RectTransform* bottom =
        Bar(root, "BottomPanel", false, kBottomHeight, EndGameViewController::kBottomHiddenY);
    a.bottomPanelTrans = bottom;
    SceneObject& b = bottom->sceneObject();
    const float roundY = UiPalette::kBannerReserve + 50 + kRound * 0.5f;
    const float side = kPlaySize.x * 0.5f + 60 + kRound * 0.5f;
    Button* home = W::RoundButton(b, "HomeButton", UiPalette::kSecondary, Icon::Home, Vector2(0.5f, 0),
                                  Vector2(-side, roundY), kRound, "HOME");
    Button* next = W::RaisedButton(b, "NextLevelButton", UiPalette::kPrimary, Vector2(0.5f, 0),
                                   Vector2(0, UiPalette::kBannerReserve + 30 + kPlaySize.y * 0.5f), kPlaySize,
                                   "NEXT LEVEL", 52, SpriteFactory::GetIcon(Icon::Play));
    Button* replay = W::RaisedButton(b, "ReplayLevelButton", UiPalette::kPrimary, Vector2(0.5f, 0),
                                     Vector2(0, UiPalette::kBannerReserve + 30 + kPlaySize.y * 0.5f),
                                     kPlaySize, "REPLAY", 60, SpriteFactory::GetIcon(Icon::Play));
    a.nextLevelButtonTrans = UiFactory::RectOf(*next);
    a.replayLevelButtonTrans = UiFactory::RectOf(*replay);
    Button* character = W::RoundButton(b, "CharacterButton", UiPalette::kSecondary, Icon::Tank,
                                       Vector2(0.5f, 0), Vector2(side, roundY), kRound, "TANKS");
    // Share faces the purse from the other top corner.
    Button* share = W::RoundButton(t, "ShareButton", Color::Hex(0x20B5C8), Icon::Share, Vector2(0, 1),
                                   Vector2(UiPalette::kMargin + 52, -UiPalette::kMargin - 52), 104);
    // Under it, the level's best run, when one is kept.
    Button* watchBest =
        W::RoundButton(t, "WatchBestButton", Color::Hex(0x20B5C8), Icon::Play, Vector2(0, 1),
                       Vector2(UiPalette::kMargin + 52, -UiPalette::kMargin - 200), 104, "BEST");
    a.watchBestButtonTrans = UiFactory::RectOf(*watchBest);

    // In the gap over the play button, under the claim button of the run's coins.
    a.notice = NoticeTemplate::Build(root, Vector2(0.5f, 0),
                                     Vector2(0, UiPalette::kBannerReserve + 30 + kPlaySize.y + 12));
    EndGameViewController* view = root.AddComponent<EndGameViewController>(a);
    const auto bind = [view](Button* button, void (EndGameViewController::*handler)()) {
        button->AddListener([view, handler] { (view->*handler)(); });
    };
    bind(claim, &EndGameViewController::OnClickClaimButton);
    bind(doubleCoins, &EndGameViewController::OnClickDoubleCoinButton);
    bind(home, &EndGameViewController::OnClickHomeButton);
    bind(next, &EndGameViewController::OnClickPlayButton);
    bind(replay, &EndGameViewController::OnClickPlayButton);
    bind(character, &EndGameViewController::OnClickCharacterButton);
    bind(share, &EndGameViewController::OnClickShareButton);
    bind(watchBest, &EndGameViewController::OnClickWatchBestButton);
    return view;
}

}  // namespace

engine::Template<EndGameViewController> EndGameViewTemplate() {
    return engine::Template<EndGameViewController>("EndGameView", Build);
}

}  // namespace Tindrel
