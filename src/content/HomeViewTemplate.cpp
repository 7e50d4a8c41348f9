#include "src/content/HomeViewTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/NoticeTemplate.h"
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

constexpr float kMargin = UiPalette::kMargin;
constexpr float kTopBarHeight = 150;
constexpr float kBottomBarHeight = 250 + UiPalette::kBannerReserve;
constexpr float kRound = 124;
constexpr float kSettingSize = 104;
constexpr float kPillHeight = 80;
constexpr Vector2 kPlaySize{470, 150};
constexpr Vector2 kLeftPanelSize{150, 290};

// A bar across the top or the bottom of the screen, its edge on the screen's edge.
engine::RectTransform* Bar(SceneObject& root, const char* name, bool top, float height) {
    engine::RectTransform* bar = UiFactory::CreateRect(root, name);
    const float y = top ? 1.f : 0.f;
    bar->SetAnchors(Vector2(0, y), Vector2(1, y));
    bar->SetPivot(Vector2(0.5f, y));
    bar->SetAnchoredPosition(Vector2(0));
    bar->SetSizeDelta(Vector2(0, height));
    return bar;
}

}  // namespace

engine::Template<HomeViewController> HomeViewTemplate() {
    return engine::Template<HomeViewController>("HomeView", [](SceneObject& root) {
        UiFactory::AddRect(root)->Stretch();
        HomeViewController::Authored a;
        W::EdgeShade(root, "TopShade", true, 340, 0.7f);
        W::EdgeShade(root, "BottomShade", false, 420, 0.75f);

        // Top bar: settings and level on the left, rate and purse on the right.
        engine::RectTransform* top = Bar(root, "TopPanel", true, kTopBarHeight);
        a.topPanelTrans = top;
        SceneObject& t = top->sceneObject();
        const float barMid = -kMargin - kSettingSize * 0.5f;
        Button* setting = W::RoundButton(t, "SettingButton", UiPalette::kPanelDeep, Icon::Gear, Vector2(0, 1),
                                         Vector2(30 + kSettingSize * 0.5f, barMid), kSettingSize);
        a.currentLevelText =
            W::TextPill(t, "LevelPanel", "Level: 1", Vector2(0, 1), Vector2(30 + kSettingSize + 24, barMid),
                        Vector2(300, kPillHeight), Vector2(0, 0.5f));
        a.totalCoinsText = W::CoinPill(t, "CoinPanel", Vector2(1, 1), Vector2(-kMargin, barMid),
                                       Vector2(300, kPillHeight), Vector2(1, 0.5f));
        Button* rate =
            W::RoundButton(t, "RateButton", UiPalette::kCoin, Icon::Star, Vector2(1, 1),
                           Vector2(-kMargin - 300 - 36 - kSettingSize * 0.5f, barMid), kSettingSize);

        // The title between the bars, over the tank's head.
        engine::Text* title =
            W::Label(root, "GameName", "TINDREL", 150, UiPalette::kText, TextAnchor::MiddleCenter, true,
                     Vector2(0.5f, 1), Vector2(0, -250), Vector2(1300, 190), Vector2(0.5f));
        title->SetWrap(false);
        title->SetOutline(UiPalette::kOutline, 6.f);
        W::Label(title->sceneObject(), "Tagline", "TANK RUN", 40, UiPalette::kPrimaryLight,
                 TextAnchor::MiddleCenter, true, Vector2(0.5f, 0), Vector2(0, -4), Vector2(600, 56),
                 Vector2(0.5f, 1))
            ->SetOutline(UiPalette::kOutline, 3.f);
        a.gameNameTrans = UiFactory::RectOf(*title);

        // The settings panel, tucked away left of the screen until the settings button opens it.
        engine::Image* left =
            UiFactory::CreatePanel(root, "SettingPanel", UiPalette::kPanel, UiPalette::kPanelRadius);
        left->SetRaycastTarget(false);
        UiFactory::RectOf(*left)->Place(Vector2(0, 1),
                                        Vector2(HomeViewController::kLeftHiddenX, -kTopBarHeight - 20),
                                        kLeftPanelSize, Vector2(0, 1));
        a.leftPanelTrans = UiFactory::RectOf(*left);
        SceneObject& l = left->sceneObject();
        const auto switchButton = [&l](const char* name, const Color& color, Icon icon, float y) {
            return W::RoundButton(l, name, color, icon, Vector2(0.5f, 1), Vector2(0, y), 104);
        };
        constexpr float kFirst = -20 - 52, kSecond = -20 - 104 - 42 - 52;
        Button* soundOn = switchButton("SoundOnButton", UiPalette::kSecondary, Icon::Sound, kFirst);
        Button* soundOff = switchButton("SoundOffButton", UiPalette::kPanelDeep, Icon::SoundOff, kFirst);
        Button* musicOn = switchButton("MusicOnButton", UiPalette::kSecondary, Icon::Music, kSecond);
        Button* musicOff = switchButton("MusicOffButton", UiPalette::kPanelDeep, Icon::MusicOff, kSecond);
        a.soundOnButtonTrans = UiFactory::RectOf(*soundOn);
        a.soundOffButtonTrans = UiFactory::RectOf(*soundOff);
        a.musicOnButtonTrans = UiFactory::RectOf(*musicOn);
        a.musicOffButtonTrans = UiFactory::RectOf(*musicOff);

        // Bottom bar: characters and leaderboard, play, reward and share.
        engine::RectTransform* bottom = Bar(root, "BottomPanel", false, kBottomBarHeight);
        a.bottomPanelTrans = bottom;
        SceneObject& b = bottom->sceneObject();
        const float roundY = UiPalette::kBannerReserve + 50 + kRound * 0.5f;
        const float step = kRound + 56;
        const float first = kMargin + 20 + kRound * 0.5f;
        Button* character = W::RoundButton(b, "CharacterButton", UiPalette::kSecondary, Icon::Tank,
                                           Vector2(0, 0), Vector2(first, roundY), kRound, "TANKS");
        Button* leaderboard = W::RoundButton(b, "LeaderboardButton", Color::Hex(0x8A5CF6), Icon::Trophy,
                                             Vector2(0, 0), Vector2(first + step, roundY), kRound, "RANKING");
        Button* play = W::RaisedButton(b, "PlayButton", UiPalette::kPrimary, Vector2(0.5f, 0),
                                       Vector2(0, UiPalette::kBannerReserve + 30 + kPlaySize.y * 0.5f),
                                       kPlaySize, "PLAY", 72, SpriteFactory::GetIcon(Icon::Play));
        Button* reward = W::RoundButton(b, "RewardButton", UiPalette::kConfirm, Icon::Gift, Vector2(1, 0),
                                        Vector2(-first - step, roundY), kRound, "REWARD");
        Button* share = W::RoundButton(b, "ShareButton", Color::Hex(0x20B5C8), Icon::Share, Vector2(1, 0),
                                       Vector2(-first, roundY), kRound, "SHARE");
        // The marker on the reward button's shoulder: a red disc with "!".
        engine::Image* warning =
            W::Picture(reward->sceneObject(), "WarningSign", UiPalette::kAlert, SpriteFactory::Circle(),
                       Vector2(1, 1), Vector2(-14, -14), Vector2(50));
        W::Label(warning->sceneObject(), "Mark", "!", 36, UiPalette::kText, TextAnchor::MiddleCenter, true,
                 Vector2(0.5f), Vector2(0, 1), Vector2(50), Vector2(0.5f));
        a.warningSignTrans = UiFactory::RectOf(*warning);

        a.notice = NoticeTemplate::Build(root, Vector2(0.5f, 0), Vector2(0, kBottomBarHeight + 16));
        HomeViewController* home = root.AddComponent<HomeViewController>(a);
        const auto bind = [home](Button* button, void (HomeViewController::*handler)()) {
            button->AddListener([home, handler] { (home->*handler)(); });
        };
        bind(setting, &HomeViewController::OnClickSettingButton);
        bind(rate, &HomeViewController::OnClickRateAppButton);
        bind(soundOn, &HomeViewController::OnClickSoundButton);
        bind(soundOff, &HomeViewController::OnClickSoundButton);
        bind(musicOn, &HomeViewController::OnClickMusicButton);
        bind(musicOff, &HomeViewController::OnClickMusicButton);
        bind(character, &HomeViewController::OnClickCharacterButton);
        bind(leaderboard, &HomeViewController::OnClickLeaderboardButton);
        bind(play, &HomeViewController::OnClickPlayButton);
        bind(reward, &HomeViewController::OnClickRewardButton);
        bind(share, &HomeViewController::OnClickShareButton);
        return home;
    });
}

}  // namespace Tindrel
