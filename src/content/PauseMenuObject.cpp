#include "src/content/PauseMenuObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/ScreenAnchors.h"
#include "src/content/ScreenWidgets.h"
#include "src/content/UiPalette.h"
#include "src/views/PauseMenu.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;
using W = ScreenWidgets;

// Above every view; a full-screen advertisement still goes over it.
constexpr int kSortingOrder = 1000;
constexpr Vector2 kButtonSize{460, 110};
constexpr Color kQuiet = Color::Hex(0x46557A);

// A dimmed, pointer-catching layer with a card and its title; answers the card.
SceneObject& Card(SceneObject& root, const char* name, const char* title, Vector2 size) {
    engine::Image* dim = UiFactory::CreateImage(root, name, UiPalette::kPanelDeep.WithAlpha(0.72f));
    UiFactory::RectOf(*dim)->Stretch();
    engine::Image* card = UiFactory::CreatePanel(dim->sceneObject(), "Card", UiPalette::kPanel, 36);
    card->SetRaycastTarget(false);
    UiFactory::RectOf(*card)->Place(kCentre, Vector2(0), size, kCentre);
    SceneObject& c = card->sceneObject();
    W::Label(c, "Title", title, 76, UiPalette::kText, TextAnchor::MiddleCenter, true, kTop, Vector2(0, -80),
             Vector2(size.x - 60, 100), kCentre)
        ->SetOutline(UiPalette::kOutline, 4.f);
    dim->sceneObject().SetActive(false);
    return c;
}

}  // namespace

engine::SceneObject* AddPauseMenu(engine::Scene& scene) {
    SceneObject* root = scene.CreateObject("PauseMenu");
    UiFactory::AddScreenCanvas(*root, kSortingOrder);
    UiFactory::AddRect(*root)->Stretch();

    SceneObject& pause = Card(*root, "PausePanel", "PAUSED", Vector2(640, 620));
    engine::Button* resume =
        W::RaisedButton(pause, "ResumeButton", UiPalette::kConfirm, kCentre, Vector2(0, 60), kButtonSize,
                        "RESUME", 48, engine::SpriteFactory::GetIcon(engine::Icon::Play));
    engine::Button* home =
        W::RaisedButton(pause, "PauseHomeButton", UiPalette::kSecondary, kCentre, Vector2(0, -70),
                        kButtonSize, "HOME", 44, engine::SpriteFactory::GetIcon(engine::Icon::Home));
    engine::Button* quit =
        W::RaisedButton(pause, "PauseQuitButton", kQuiet, kCentre, Vector2(0, -200), kButtonSize, "QUIT", 40);

    SceneObject& ask = Card(*root, "QuitPanel", "QUIT TINDREL?", Vector2(760, 440));
    W::Label(ask, "Subtitle", "Your progress is saved", 32, UiPalette::kTextSoft, TextAnchor::MiddleCenter,
             false, kCentre, Vector2(0, 20), Vector2(700, 50), kCentre);
    engine::Button* yes = W::RaisedButton(ask, "QuitYesButton", UiPalette::kAlert, kCentre,
                                          Vector2(-170, -110), Vector2(300, 110), "QUIT", 44);
    engine::Button* no = W::RaisedButton(ask, "QuitNoButton", UiPalette::kConfirm, kCentre,
                                         Vector2(170, -110), Vector2(300, 110), "CANCEL", 44);

    PauseMenu::Authored a;
    a.pausePanelTrans = UiFactory::RectOf(*pause.parent()->GetComponent<engine::Image>());
    a.quitPanelTrans = UiFactory::RectOf(*ask.parent()->GetComponent<engine::Image>());
    PauseMenu* menu = root->AddComponent<PauseMenu>(a);
    resume->AddListener([menu] { menu->OnClickResumeButton(); });
    home->AddListener([menu] { menu->OnClickHomeButton(); });
    quit->AddListener([menu] { menu->OnClickQuitButton(); });
    yes->AddListener([menu] { menu->OnClickConfirmQuitButton(); });
    no->AddListener([menu] { menu->OnClickCancelQuitButton(); });
    return root;
}

}  // namespace Tindrel
