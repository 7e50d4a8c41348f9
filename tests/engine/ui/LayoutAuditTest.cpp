#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::Vector2;

namespace {

// One small screen per kind of fault, and the look-alikes that are no fault: the audit names exactly
// the faults.
class LayoutAuditTest : public UiFixture {
protected:
    std::vector<std::string> Audit(const engine::SceneObject& root) {
        std::vector<std::string> problems =
            engine::LayoutAudit::Check(root, engine::Rect(Vector2(0), Vector2(1920, 1080)));
        std::sort(problems.begin(), problems.end());
        return problems;
    }
    engine::Text* Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        Vector2 center, Vector2 box) {
        engine::Text* t = engine::UiFactory::CreateText(parent, name, text, 40.f, engine::Color::White());
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        engine::UiFactory::RectOf(*t)->Place(Vector2(0), center, box, Vector2(0.5f));
        return t;
    }
};

TEST_F(LayoutAuditTest, NamesOverlapsAndControlsOffTheScreenOnly) {
    engine::SceneObject& canvas = MakeCanvas();
    MakeButton(canvas, "Play", Vector2(960, 200), Vector2(400, 120), nullptr);
    MakeButton(canvas, "Ranking", Vector2(700, 200), Vector2(200, 120), nullptr);  // runs into Play
    MakeButton(canvas, "Close", Vector2(1900, 1000), Vector2(100, 100), nullptr);  // half off the right
    MakeButton(canvas, "Share", Vector2(1500, 200), Vector2(200, 120), nullptr);   // clear of all
    Label(canvas, "Title", "A TITLE OVER SHARE", Vector2(1500, 230), Vector2(900, 60));
    // A wide box with a short text clear of Share: only the laid-out lines count.
    Label(canvas, "Tagline", "Hi", Vector2(1100, 600), Vector2(1200, 60));
    // A button's own caption is part of it.
    engine::Button* tanks = MakeButton(canvas, "Tanks", Vector2(300, 600), Vector2(150, 150), nullptr);
    Label(tanks->sceneObject(), "Caption", "TANKS", Vector2(75, -10), Vector2(200, 50));
    // Hidden ones: an invisible group, an inactive button, a drawer slid wholly off the screen.
    engine::SceneObject& faded = engine::UiFactory::CreateRect(canvas, "FadedGroup")->sceneObject();
    faded.GetComponent<engine::RectTransform>()->Stretch();
    faded.AddComponent<engine::CanvasGroup>()->SetAlpha(0.f);
    MakeButton(faded, "Ghost", Vector2(960, 200), Vector2(100, 100), nullptr);
    MakeButton(canvas, "Off", Vector2(960, 200), Vector2(100, 100), nullptr)->sceneObject().SetActive(false);
    engine::RectTransform* drawer = engine::UiFactory::CreateRect(canvas, "Drawer");
    drawer->Place(Vector2(0), Vector2(-200, 500), Vector2(150, 300), Vector2(0.5f));
    engine::Button* sound =
        MakeButton(drawer->sceneObject(), "Sound", Vector2(75, 150), Vector2(100, 100), nullptr);
    engine::UiFactory::RectOf(*sound)->SetAnchors(Vector2(0), Vector2(0));
    Step();

    EXPECT_EQ(Audit(canvas), (std::vector<std::string>{"Close leaves the screen", "Play overlaps Ranking",
                                                       "Share overlaps Title"}));
}

TEST_F(LayoutAuditTest, WhatAScrollViewMasksDoesNotCount) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::ScrollRect* list = engine::UiFactory::CreateScrollView(canvas, "List", false, true);
    engine::UiFactory::RectOf(*list)->Place(Vector2(0), Vector2(300, 500), Vector2(200, 400), Vector2(0.5f));
    engine::RectTransform* content = list->content();
    content->SetSizeDelta(Vector2(0, 1200));
    // Items run on below the viewport, past the screen's bottom and over a button under the list.
    for (int i = 0; i < 8; ++i) {
        engine::Button* item = MakeButton(content->sceneObject(), "Item" + std::to_string(i),
                                          Vector2(100, -75 - 150.f * float(i)), Vector2(180, 140), nullptr);
        engine::UiFactory::RectOf(*item)->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    }
    MakeButton(canvas, "Below", Vector2(300, 200), Vector2(200, 100), nullptr);
    Step();
    EXPECT_EQ(Audit(canvas), std::vector<std::string>{});
}

}  // namespace
