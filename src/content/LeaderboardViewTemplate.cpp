#include "src/content/LeaderboardViewTemplate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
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

// Fits a 2400 x 1080 phone too, where the canvas is only about 966 high.
constexpr Vector2 kCardSize{1400, 880};
constexpr float kInset = 36.f;
constexpr float kHeaderHeight = 150.f;
constexpr float kRowHeight = 70.f;
constexpr float kRowPitch = 80.f;
constexpr float kOwnLineHeight = 96.f;
constexpr int kUsernameLimit = 16;

// Rows and the own line sit on dark panels; a thin light edge keeps the deep rank colours (blue
// above all) readable there.

// A panel filling the card under its header.
engine::RectTransform* Panel(SceneObject& card, const std::string& name) {
    engine::RectTransform* panel = UiFactory::CreateRect(card, name);
    panel->Stretch(Vector2(kInset, kInset), Vector2(kInset, kHeaderHeight));
    return panel;
}

// A disc with a ring and an icon, the picture at the head of a panel.
void Badge(SceneObject& parent, const std::string& name, Icon icon, const Color& color, Vector2 position,
           float size) {
    Image* disc = ScreenWidgets::Picture(parent, name, UiPalette::kPanelDeep, SpriteFactory::Circle(), kTop,
                                         position, Vector2(size));
    ScreenWidgets::Picture(disc->sceneObject(), "Ring", color.WithAlpha(0.85f), SpriteFactory::Ring(0.08f),
                           kCentre, Vector2(0), Vector2(size));
    ScreenWidgets::Picture(disc->sceneObject(), "Icon", color, SpriteFactory::GetIcon(icon), kCentre,
                           Vector2(0), Vector2(size * 0.55f));
}

engine::RectTransform* BuildNameEntry(SceneObject& card, LeaderboardViewController::Authored& a) {
    engine::RectTransform* panel = Panel(card, "SetUsernamePanel");
    SceneObject& p = panel->sceneObject();
    Badge(p, "NameBadge", Icon::Star, UiPalette::kPrimary, Vector2(0, -70), 130);
    ScreenWidgets::Label(p, "Heading", "CHOOSE YOUR NAME", 54, UiPalette::kText, TextAnchor::MiddleCenter,
                         true, kTop, Vector2(0, -176), Vector2(1200, 70), kCentre);
    ScreenWidgets::Label(
        p, "Body",
        "It shows on the online board next to the highest level you reach. Letters, spaces and "
        "dots; you cannot change it later.",
        30, UiPalette::kTextSoft, TextAnchor::UpperCenter, false, kTop, Vector2(0, -222), Vector2(1000, 90),
        Vector2(0.5f, 1));

    a.usernameInputField = UiFactory::CreateInputField(p, "UsernameInputField", "Your name", 46,
                                                       UiPalette::kPanelDeep, UiPalette::kText);
    a.usernameInputField->SetCharacterLimit(kUsernameLimit);
    UiFactory::RectOf(*a.usernameInputField)->Place(kTop, Vector2(0, -384), Vector2(760, 108), kCentre);
    Image* frame =
        UiFactory::CreateImage(a.usernameInputField->sceneObject(), "Frame",
                               UiPalette::kPrimary.WithAlpha(0.75f), SpriteFactory::RoundedFrame(16, 3));
    frame->SetType(engine::ImageType::Sliced);
    frame->SetRaycastTarget(false);
    UiFactory::RectOf(*frame)->Stretch();

    // How much of the limit is typed, at the field's right end, as the player types.
    a.usernameCountText = ScreenWidgets::Label(a.usernameInputField->sceneObject(), "UsernameCountText",
                                               "0/16", 28, UiPalette::kTextSoft, TextAnchor::MiddleRight,
                                               true, kRight, Vector2(-24, 0), Vector2(110, 60), kRight);

    a.usernameErrorText =
        ScreenWidgets::Label(p, "UsernameErrorText", "", 32, UiPalette::kAlert, TextAnchor::MiddleCenter,
                             true, kTop, Vector2(0, -474), Vector2(1100, 48), kCentre);
    a.usernameHintText = ScreenWidgets::Label(p, "UsernameHintText", "", 30, UiPalette::kPrimaryLight,
                                              TextAnchor::MiddleCenter, true, kTop, Vector2(0, -522),
                                              Vector2(1100, 44), kCentre);
    a.confirmButton =
        ScreenWidgets::RaisedButton(p, "ConfirmButton", UiPalette::kConfirm, kBottom, Vector2(0, 70),
                                    Vector2(520, 112), "CONFIRM", 48, SpriteFactory::GetIcon(Icon::Check));
    return panel;
}

engine::RectTransform* BuildBoard(SceneObject& card, LeaderboardViewController::Authored& a) {
    engine::RectTransform* panel = Panel(card, "LeaderboardPanel");
    SceneObject& p = panel->sceneObject();
    ScreenWidgets::Label(p, "PlayerHeading", "PLAYER", 26, UiPalette::kTextSoft, TextAnchor::MiddleLeft, true,
                         kTopLeft, Vector2(40, -22), Vector2(400, 40), kLeft);
    ScreenWidgets::Label(p, "LevelHeading", "LEVEL", 26, UiPalette::kTextSoft, TextAnchor::MiddleRight, true,
                         kTopRight, Vector2(-40, -22), Vector2(300, 40), kRight);

    // The list: a dark well with the scroll view inside it.
    constexpr float kListTop = 46.f;
    constexpr float kListBottom = kOwnLineHeight + 20.f;
    Image* well = UiFactory::CreatePanel(p, "BoardWell", UiPalette::kPanelDeep.WithAlpha(0.7f),
                                         UiPalette::kPanelRadius);
    well->SetRaycastTarget(false);
    UiFactory::RectOf(*well)->Stretch(Vector2(0, kListBottom), Vector2(0, kListTop));
    engine::ScrollRect* scroll = UiFactory::CreateScrollView(well->sceneObject(), "BoardList", false, true);
    UiFactory::RectOf(*scroll)->Stretch(Vector2(12), Vector2(12));
    a.contentTrans = scroll->content();
    a.contentTrans->SetSizeDelta(Vector2(0, 0));

    // The player's own line, under the list.
    Image* own =
        UiFactory::CreatePanel(p, "OwnLine", UiPalette::kPrimary.WithAlpha(0.14f), UiPalette::kPanelRadius);
    own->SetRaycastTarget(false);
    UiFactory::RectOf(*own)->Place(kBottom, Vector2(0, 0), Vector2(kCardSize.x - 2 * kInset, kOwnLineHeight),
                                   kBottom);
    Image* edge = UiFactory::CreateImage(own->sceneObject(), "Edge", UiPalette::kPrimary.WithAlpha(0.8f),
                                         SpriteFactory::RoundedFrame(UiPalette::kPanelRadius, 3));
    edge->SetType(engine::ImageType::Sliced);
    edge->SetRaycastTarget(false);
    UiFactory::RectOf(*edge)->Stretch();
    ScreenWidgets::TextPill(own->sceneObject(), "YouPill", "YOU", kLeft, Vector2(20, 0), Vector2(110, 56),
                            kLeft);
    constexpr float kOwnLevelWidth = 300;
    a.localUsernameText =
        ScreenWidgets::Label(own->sceneObject(), "LocalUsernameText", "", 40, UiPalette::kText,
                             TextAnchor::MiddleLeft, true, kLeft, Vector2(156, 0),
                             Vector2(kCardSize.x - 2 * kInset - 190 - kOwnLevelWidth, kOwnLineHeight), kLeft);
    a.localLevelText = ScreenWidgets::Label(own->sceneObject(), "LocalLevelText", "", 36,
                                            UiPalette::kPrimaryLight, TextAnchor::MiddleRight, true, kRight,
                                            Vector2(-28, 0), Vector2(kOwnLevelWidth, kOwnLineHeight), kRight);
    a.leaderboardItemControllerTemplate = LeaderboardItemTemplate();
    a.rowPitch = kRowPitch;
    return panel;
}

engine::RectTransform* BuildUnavailable(SceneObject& card, engine::Button*& back) {
    engine::RectTransform* panel = Panel(card, "ServicesUnavailablePanel");
    SceneObject& p = panel->sceneObject();
    Badge(p, "OfflineBadge", Icon::Close, UiPalette::kAlert, Vector2(0, -110), 170);
    ScreenWidgets::Label(p, "Heading", "SERVICES UNAVAILABLE", 56, UiPalette::kText, TextAnchor::MiddleCenter,
                         true, kTop, Vector2(0, -250), Vector2(1200, 76), kCentre);
    ScreenWidgets::Label(
        p, "Body",
        "The online leaderboard cannot be reached right now. Check your connection and try again "
        "later.",
        32, UiPalette::kTextSoft, TextAnchor::UpperCenter, false, kTop, Vector2(0, -300), Vector2(1000, 100),
        Vector2(0.5f, 1));
    back = ScreenWidgets::RaisedButton(p, "BackButton", UiPalette::kPrimary, kBottom, Vector2(0, 70),
                                       Vector2(440, 112), "BACK", 48, SpriteFactory::GetIcon(Icon::Home));
    return panel;
}

LeaderboardViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    LeaderboardViewController::Authored a;
    a.canvasGroup = root.AddComponent<engine::CanvasGroup>();

    // The dim takes the pointers, so the home screen's scene under it does not react.
    Image* dim = UiFactory::CreateImage(root, "Dim", Color(0.02f, 0.03f, 0.08f, 0.62f));
    UiFactory::RectOf(*dim)->Stretch();
    Image* card = UiFactory::CreatePanel(root, "Card", UiPalette::kPanel.WithAlpha(0.97f), 40);
    UiFactory::RectOf(*card)->Place(kCentre, Vector2(0), kCardSize, kCentre);
    SceneObject& c = card->sceneObject();

    ScreenWidgets::Picture(c, "TitleGlow", UiPalette::kCoin.WithAlpha(0.16f), SpriteFactory::SoftCircle(),
                           kTop, Vector2(0, -74), Vector2(900, 240))
        ->SetPreserveAspect(false);
    ScreenWidgets::Picture(c, "TrophyIcon", UiPalette::kCoin, SpriteFactory::GetIcon(Icon::Trophy), kTop,
                           Vector2(-330, -78), Vector2(88));
    Text* title =
        ScreenWidgets::Label(c, "Title", "LEADERBOARD", 76, UiPalette::kText, TextAnchor::MiddleCenter, true,
                             kTop, Vector2(40, -78), Vector2(760, 100), kCentre);
    title->SetOutline(UiPalette::kOutline, 4.f);
    engine::Button* close = ScreenWidgets::RoundButton(c, "CloseButton", UiPalette::kAlert, Icon::Close,
                                                       kTopRight, Vector2(-kInset - 50, -kInset - 50), 100);

    a.setUsernamePanelTrans = BuildNameEntry(c, a);
    a.leaderboardPanelTrans = BuildBoard(c, a);
    engine::Button* back = nullptr;
    a.servicesUnavailablePanelTrans = BuildUnavailable(c, back);
    engine::Button* confirm = a.confirmButton;

    LeaderboardViewController* view = root.AddComponent<LeaderboardViewController>(std::move(a));
    confirm->AddListener([view] { view->OnClickConfirmButton(); });
    close->AddListener([view] { view->OnClickCloseButton(); });
    back->AddListener([view] { view->OnClickCloseButton(); });
    return view;
}

LeaderboardItemController* BuildItem(SceneObject& root) {
    engine::RectTransform* rect = UiFactory::AddRect(root);
    // A lighter band than the board under it, so each rank's colour reads against it.
    Image* back = root.AddComponent<Image>();
    back->SetColor(Color(1, 1, 1, 0.1f));
    back->SetSprite(SpriteFactory::RoundedRect(18));
    back->SetType(engine::ImageType::Sliced);
    back->SetRaycastTarget(false);
    // Across the list's full width, placed from its top by the list.
    rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    rect->SetSizeDelta(Vector2(-16, kRowHeight));
    rect->SetAnchoredPosition(Vector2(0));

    LeaderboardItemController::Authored a;
    a.usernameText =
        ScreenWidgets::Label(root, "UsernameText", "", 36, UiPalette::kText, TextAnchor::MiddleLeft, true,
                             kLeft, Vector2(28, 0), Vector2(900, kRowHeight), kLeft);
    a.levelText =
        ScreenWidgets::Label(root, "LevelText", "", 32, UiPalette::kPrimaryLight, TextAnchor::MiddleRight,
                             true, kRight, Vector2(-28, 0), Vector2(360, kRowHeight), kRight);
    a.background = back;
    a.highlightColor = UiPalette::kPrimary.WithAlpha(0.38f);
    return root.AddComponent<LeaderboardItemController>(a);
}

}  // namespace

engine::Template<LeaderboardViewController> LeaderboardViewTemplate() {
    return engine::Template<LeaderboardViewController>("LeaderboardView", Build);
}

engine::Template<LeaderboardItemController> LeaderboardItemTemplate() {
    return engine::Template<LeaderboardItemController>("LeaderboardItem", BuildItem);
}

}  // namespace Tindrel
