#include "src/content/HudTemplate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/combat/JoystickController.h"
#include "src/content/HudSprites.h"
#include "src/content/NoticeTemplate.h"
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

constexpr Color kMagnetColor = Color::Hex(0xFF4B5C);
constexpr Color kShieldColor = Color::Hex(0x4FD6FF);
constexpr Color kTurretColor = Color::Hex(0x4FA3FF);
constexpr Color kTrack = Color(0.02f, 0.04f, 0.1f, 0.6f);

constexpr Vector2 kCardSize{540, 176};
constexpr Vector2 kStatsSize{460, 236};
// The game level and the run's coins, stacked at the top centre between the card and the mode panels.
constexpr Vector2 kRunPillSize{250, 72};
constexpr float kStatRowHeight = 52;
constexpr Vector2 kModeSize{330, 96};
constexpr float kJoystickSize = 320;
constexpr float kHandleSize = 136;
constexpr Vector2 kTutorialSize{1400, 760};

constexpr auto Picture = &ScreenWidgets::Picture;
constexpr auto Label = &ScreenWidgets::Label;

// A dark rounded track with a fill inside it, cut from the left by the fill amount.
Image* Bar(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
           const Color& fillColor, std::shared_ptr<const engine::Sprite> fillSprite = nullptr) {
    constexpr float kInset = 5;
    Image* track = UiFactory::CreatePanel(parent, name, kTrack, size.y * 0.5f);
    track->SetRaycastTarget(false);
    UiFactory::RectOf(*track)->Place(kTopLeft, position, size, kTopLeft);
    Image* fill =
        fillSprite
            ? UiFactory::CreateImage(track->sceneObject(), name + "Fill", fillColor, fillSprite)
            : UiFactory::CreatePanel(track->sceneObject(), name + "Fill", fillColor, size.y * 0.5f - kInset);
    fill->SetRaycastTarget(false);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::FillOrigin::Left);
    UiFactory::RectOf(*fill)->Stretch(Vector2(kInset), Vector2(kInset));
    return fill;
}

// Top left: the character's icon in an orange ring, its level and the health bar.
void BuildPlayerCard(SceneObject& root, IngameViewController::Authored& a) {
    Image* card = UiFactory::CreatePanel(root, "PlayerCard", UiPalette::kPanel, UiPalette::kPanelRadius);
    card->SetRaycastTarget(false);
    UiFactory::RectOf(*card)->Place(kTopLeft, Vector2(kMargin, -kMargin), kCardSize, kTopLeft);
    SceneObject& c = card->sceneObject();

    constexpr float kIconSize = 140;
    const Vector2 iconAt(18 + kIconSize * 0.5f, -kCardSize.y * 0.5f);
    Picture(c, "IconBack", UiPalette::kPanelDeep, SpriteFactory::Circle(), kTopLeft, iconAt,
            Vector2(kIconSize));
    Picture(c, "IconRing", UiPalette::kPrimary, SpriteFactory::Ring(0.1f), kTopLeft, iconAt,
            Vector2(kIconSize));
    a.iconImage = Picture(c, "Icon", Color::White(), nullptr, kTopLeft, iconAt, Vector2(kIconSize - 30));
    a.iconImage->SetEnabled(false);  // until the tank names its character

    const float right = 18 + kIconSize + 22;
    // "TANK" before the level says whose level it is: the tank's, not the game's.
    constexpr float kCaptionWidth = 96;
    Label(c, "PlayerLevelCaption", "TANK", 28, UiPalette::kPrimaryLight, TextAnchor::MiddleLeft, true,
          kTopLeft, Vector2(right, -22), Vector2(kCaptionWidth, 56), kTopLeft);
    a.playerLevelText = Label(c, "PlayerLevel", "Level: 1", 42, UiPalette::kText, TextAnchor::MiddleLeft,
                              true, kTopLeft, Vector2(right + kCaptionWidth, -22),
                              Vector2(kCardSize.x - right - kCaptionWidth - 16, 56), kTopLeft);
    Picture(c, "HealthIcon", Color::Hex(0xFF5A6A), SpriteFactory::GetIcon(Icon::Heart), kTopLeft,
            Vector2(right + 20, -116), Vector2(44));
    a.healthSlider = Bar(c, "HealthBar", Vector2(right + 52, -98), Vector2(kCardSize.x - right - 52 - 22, 38),
                         Color::White(), HudSprites::HealthBar());
}

Text* StatRow(SceneObject& panel, int row, const std::string& name, const std::string& label,
              std::shared_ptr<const engine::Sprite> icon, const Color& iconColor) {
    const float y = -14 - kStatRowHeight * (float(row) + 0.5f);
    Picture(panel, name + "Icon", iconColor, std::move(icon), kTopLeft, Vector2(38, y), Vector2(36));
    Label(panel, name + "Label", label, 24, UiPalette::kTextSoft, TextAnchor::MiddleLeft, true, kTopLeft,
          Vector2(72, y), Vector2(170, kStatRowHeight), Vector2(0, 0.5f));
    return Label(panel, name + "Text", "-", 32, UiPalette::kText, TextAnchor::MiddleRight, true, kTopRight,
                 Vector2(-22, y), Vector2(190, kStatRowHeight), Vector2(1, 0.5f));
}

// Under the card: damage, range, accuracy and fire rate, each with its icon.
void BuildStats(SceneObject& root, IngameViewController::Authored& a) {
    Image* panel = UiFactory::CreatePanel(root, "StatsPanel", UiPalette::kPanel, UiPalette::kPanelRadius);
    panel->SetRaycastTarget(false);
    UiFactory::RectOf(*panel)->Place(kTopLeft, Vector2(kMargin, -kMargin - kCardSize.y - 16), kStatsSize,
                                     kTopLeft);
    SceneObject& p = panel->sceneObject();
    a.damageText = StatRow(p, 0, "Damage", "DAMAGE", HudSprites::Damage(), UiPalette::kPrimary);
    a.rangeText = StatRow(p, 1, "Range", "RANGE", HudSprites::Range(), kTurretColor);
    a.accuracyText = StatRow(p, 2, "Accuracy", "ACCURACY", HudSprites::Accuracy(), Color::Hex(0xFF5A6A));
    a.fireRateText = StatRow(p, 3, "FireRate", "FIRE RATE", HudSprites::FireRate(), UiPalette::kCoin);
}

// Top right: a mode's badge, name and the bar of its time left.
engine::RectTransform* ModePanel(SceneObject& root, const std::string& name, const std::string& title,
                                 int slot, std::shared_ptr<const engine::Sprite> icon, const Color& iconColor,
                                 const Color& color, Image*& slider) {
    Image* panel =
        UiFactory::CreatePanel(root, name + "ModePanel", UiPalette::kPanel, UiPalette::kPanelRadius);
    panel->SetRaycastTarget(false);
    engine::RectTransform* rect = UiFactory::RectOf(*panel);
    rect->Place(kTopRight, Vector2(-kMargin, -kMargin - float(slot) * (kModeSize.y + 14)), kModeSize,
                kTopRight);
    SceneObject& p = panel->sceneObject();
    const Vector2 badgeAt(14 + 34, -kModeSize.y * 0.5f);
    Picture(p, "Badge", color.WithAlpha(0.22f), SpriteFactory::Circle(), kTopLeft, badgeAt, Vector2(70));
    Picture(p, "BadgeIcon", iconColor, std::move(icon), kTopLeft, badgeAt, Vector2(48));
    Label(p, "Title", title, 28, UiPalette::kText, TextAnchor::MiddleLeft, true, kTopLeft, Vector2(100, -14),
          Vector2(210, 36), kTopLeft);
    slider = Bar(p, name + "ModeSlider", Vector2(100, -56), Vector2(kModeSize.x - 100 - 20, 22), color);
    return rect;
}

// A joystick in a bottom corner: a dark translucent base with a ring and four chevrons, and a
// coloured handle that the joystick moves from the base's centre.
JoystickController* Joystick(SceneObject& root, const std::string& name, const std::string& caption,
                             bool left, const Color& handleColor,
                             const JoystickController::DeviceControls& controls) {
    const Vector2 corner(left ? 0.f : 1.f, 0.f);
    const float offset = kMargin + kJoystickSize * 0.5f;
    // Above the strip the banner covers, so the thumb never lands on the advertisement.
    const float height = UiPalette::kBannerReserve + offset;
    Image* base =
        UiFactory::CreateImage(root, name, UiPalette::kPanelDeep.WithAlpha(0.42f), SpriteFactory::Circle());
    UiFactory::RectOf(*base)->Place(corner, Vector2(left ? offset : -offset, height), Vector2(kJoystickSize),
                                    kCentre);
    SceneObject& b = base->sceneObject();
    Picture(b, "Ring", Color(1, 1, 1, 0.38f), SpriteFactory::Ring(0.05f), kCentre, Vector2(0),
            Vector2(kJoystickSize));
    constexpr float kChevron = kJoystickSize * 0.5f - 34;
    const struct {
        engine::ArrowDirection direction;
        Vector2 at;
    } chevrons[] = {{engine::ArrowDirection::Up, Vector2(0, kChevron)},
                    {engine::ArrowDirection::Down, Vector2(0, -kChevron)},
                    {engine::ArrowDirection::Left, Vector2(-kChevron, 0)},
                    {engine::ArrowDirection::Right, Vector2(kChevron, 0)}};
    for (const auto& chevron : chevrons)
        Picture(b, "Chevron", Color(1, 1, 1, 0.45f), SpriteFactory::Arrow(chevron.direction), kCentre,
                chevron.at, Vector2(34));
    Label(b, "Caption", caption, 26, UiPalette::kText, TextAnchor::LowerCenter, true, kCentre,
          Vector2(0, kJoystickSize * 0.5f + 6), Vector2(kJoystickSize, 40), Vector2(0.5f, 0))
        ->SetOutline(UiPalette::kOutline, 3.f);

    Image* handle =
        Picture(b, "Handle", handleColor, SpriteFactory::Circle(), kCentre, Vector2(0), Vector2(kHandleSize));
    handle->SetPreserveAspect(false);
    Picture(handle->sceneObject(), "Cap", Color(1, 1, 1, 0.55f), SpriteFactory::Ring(0.12f), kCentre,
            Vector2(0), Vector2(kHandleSize - 24));
    Picture(handle->sceneObject(), "Shine", Color(1, 1, 1, 0.3f), SpriteFactory::SoftCircle(), kCentre,
            Vector2(-16, 18), Vector2(60));

    JoystickController::Authored authored;
    authored.containerImage = base;
    authored.joystickImage = handle;
    authored.controls = controls;
    return b.AddComponent<JoystickController>(authored);
}

// One column of the tutorial: a picture on a dark disc, a heading and a line of help.
SceneObject& TutorialColumn(SceneObject& card, const std::string& name, float x, const std::string& heading,
                            const std::string& body) {
    Image* disc = Picture(card, name, UiPalette::kPanelDeep, SpriteFactory::Circle(), kCentre,
                          Vector2(x, 150), Vector2(190));
    Picture(disc->sceneObject(), "Ring", Color(1, 1, 1, 0.12f), SpriteFactory::Ring(0.04f), kCentre,
            Vector2(0), Vector2(190));
    Label(card, name + "Heading", heading, 40, UiPalette::kPrimaryLight, TextAnchor::MiddleCenter, true,
          kCentre, Vector2(x, 20), Vector2(420, 56), kCentre);
    Label(card, name + "Body", body, 28, UiPalette::kTextSoft, TextAnchor::UpperCenter, false, kCentre,
          Vector2(x, -2), Vector2(390, 120), Vector2(0.5f, 1));
    return disc->sceneObject();
}

// Over everything on the first run: how to play, and the button that starts the run.
engine::RectTransform* BuildTutorial(SceneObject& root, engine::Button*& closeButton) {
    // The dim backdrop takes the pointers, so nothing under it reacts until the tutorial is closed.
    Image* dim = UiFactory::CreateImage(root, "TutorialPanel", Color(0.02f, 0.03f, 0.08f, 0.7f));
    engine::RectTransform* panel = UiFactory::RectOf(*dim);
    panel->Stretch();
    Image* card = UiFactory::CreatePanel(dim->sceneObject(), "TutorialCard", UiPalette::kPanel, 36);
    UiFactory::RectOf(*card)->Place(kCentre, Vector2(0), kTutorialSize, kCentre);
    SceneObject& c = card->sceneObject();
    Label(c, "Title", "HOW TO PLAY", 76, UiPalette::kText, TextAnchor::MiddleCenter, true, kCentre,
          Vector2(0, 310), Vector2(1200, 100), kCentre);

    SceneObject& steer = TutorialColumn(c, "Steer", -450, "STEER",
                                        "Drag the left stick to turn. Your tank drives forward on its own.");
    Picture(steer, "Base", Color(1, 1, 1, 0.16f), SpriteFactory::Circle(), kCentre, Vector2(0), Vector2(120));
    Picture(steer, "Knob", UiPalette::kPrimary, SpriteFactory::Circle(), kCentre, Vector2(26, 0),
            Vector2(58));
    Picture(steer, "Left", UiPalette::kText, SpriteFactory::Arrow(engine::ArrowDirection::Left), kCentre,
            Vector2(-72, 0), Vector2(34));
    Picture(steer, "Right", UiPalette::kText, SpriteFactory::Arrow(engine::ArrowDirection::Right), kCentre,
            Vector2(72, 0), Vector2(34));

    SceneObject& aim =
        TutorialColumn(c, "Aim", 0, "AIM",
                       "Drag the right stick to aim the turret. It fires by itself at tanks and towers.");
    Picture(aim, "Tank", Color(1, 1, 1, 0.85f), SpriteFactory::GetIcon(Icon::Tank), kCentre,
            Vector2(-18, -20), Vector2(96));
    Picture(aim, "Crosshair", Color::Hex(0xFF5A6A), HudSprites::Range(), kCentre, Vector2(30, 28),
            Vector2(88));

    SceneObject& survive =
        TutorialColumn(c, "Survive", 450, "SURVIVE",
                       "Dodge obstacles and walls, grab coins and power-ups, reach the finish!");
    Picture(survive, "Coin", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Coin), kCentre, Vector2(-28, 24),
            Vector2(92));
    Picture(survive, "Shield", kShieldColor, SpriteFactory::GetIcon(Icon::Shield), kCentre, Vector2(34, -28),
            Vector2(86));

    Label(c, "Keys", "On a keyboard: WASD or the arrow keys steer, IJKL aims", 26, UiPalette::kTextSoft,
          TextAnchor::MiddleCenter, false, kCentre, Vector2(0, -168), Vector2(1200, 40), kCentre);
    closeButton = UiFactory::CreateButton(c, "CloseTutorialButton", UiPalette::kPrimary, 50, "GOT IT!", 48);
    UiFactory::RectOf(*closeButton)->Place(kCentre, Vector2(0, -268), Vector2(440, 104), kCentre);
    return panel;
}

// Top centre: the level this run plays and the coins it has collected.
void BuildRunPills(SceneObject& root, IngameViewController::Authored& a) {
    a.gameLevelText = ScreenWidgets::TextPill(root, "GameLevelPanel", "LEVEL 1", kTop, Vector2(0, -kMargin),
                                              kRunPillSize, kTop);
    a.runCoinsText = ScreenWidgets::CoinPill(root, "RunCoinsPanel", kTop,
                                             Vector2(0, -kMargin - kRunPillSize.y - 12), kRunPillSize, kTop);
}

IngameViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    IngameViewController::Authored a;
    BuildPlayerCard(root, a);
    BuildStats(root, a);
    BuildRunPills(root, a);
    a.magnetModePanelTrans = ModePanel(root, "Magnet", "MAGNET", 0, HudSprites::Magnet(), Color::White(),
                                       kMagnetColor, a.magnetModeSlider);
    a.shieldModePanelTrans = ModePanel(root, "Shield", "SHIELD", 1, SpriteFactory::GetIcon(Icon::Shield),
                                       kShieldColor, kShieldColor, a.shieldModeSlider);
    a.tankJoystick = Joystick(root, "TankJoystick", "DRIVE", true, UiPalette::kPrimary,
                              JoystickController::DeviceControls::Hull());
    a.turretJoystick = Joystick(root, "TurretJoystick", "AIM", false, kTurretColor,
                                JoystickController::DeviceControls::Turret());
    engine::Button* closeButton = nullptr;
    a.tutorialPanelTrans = BuildTutorial(root, closeButton);

    // Above the two sticks and their captions, which meet under it on a narrow screen.
    NoticeTemplate::Build(root, Vector2(0.5f, 0),
                          Vector2(0, UiPalette::kBannerReserve + kMargin + kJoystickSize + 60));
    IngameViewController* view = root.AddComponent<IngameViewController>(a);
    closeButton->AddListener([view] { view->OnClickCloseTutorialButton(); });
    return view;
}

}  // namespace

engine::Template<IngameViewController> HudTemplate() {
    return engine::Template<IngameViewController>("IngameView", Build);
}

}  // namespace Tindrel
