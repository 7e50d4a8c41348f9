#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::Vector2;

TEST_F(UiFixture, InputFieldTypesUpToItsLimitAndEndsOnAPressElsewhere) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::InputField* field = engine::UiFactory::CreateInputField(
        canvas, "Name", "Your name", 32.f, engine::Color::Black(), engine::Color::White());
    engine::UiFactory::RectOf(*field)->Place(Vector2(0), Vector2(960, 540), Vector2(600, 80), Vector2(0.5f));
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->AddEndEditListener([&](const std::string& s) { ended.push_back(s); });
    Step();
    EXPECT_FALSE(field->isFocused());

    Tap(Vector2(960, 540));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(engine::Input::textInputActive());
    EXPECT_TRUE(field->caret()->enabled());

    engine::Input::Text("Zoë");  // three characters, four bytes
    Step();
    engine::Input::Text("Tank");
    Step();
    EXPECT_EQ(field->text(), "ZoëTa");
    EXPECT_EQ(field->textComponent()->text(), "ZoëTa");
    engine::Input::KeyEvent(engine::Key::Backspace, true);
    Step();
    engine::Input::KeyEvent(engine::Key::Backspace, false);
    engine::Input::KeyEvent(engine::Key::Backspace, true);
    Step();
    EXPECT_EQ(field->text(), "Zoë");  // a two-byte character survives whole

    // The caret sits just after the text.
    const engine::RectTransform* text = engine::UiFactory::RectOf(*field->textComponent());
    const float textWidth = field->textComponent()->PreferredSize().x;
    const float caretX = engine::UiFactory::RectOf(*field->caret())->ScreenPoint(Vector2(0)).x;
    EXPECT_NEAR(caretX, text->ScreenPoint(Vector2(0, 0.5f)).x + textWidth + 2.f, 0.5f);

    Tap(Vector2(100, 100));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
    engine::Input::Text("x");
    Step();
    EXPECT_EQ(field->text(), "Zoë");
}

// Enter hands the text to the submit listeners and keeps the field focused, so what is typed after
// it still lands in the field; characters past the limit are told, not dropped in silence.
TEST_F(UiFixture, InputFieldSubmitsOnEnterKeepsTheFocusAndTellsWhatTheLimitCut) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::InputField* field = engine::UiFactory::CreateInputField(
        canvas, "Name", "Your name", 32.f, engine::Color::Black(), engine::Color::White());
    engine::UiFactory::RectOf(*field)->Place(Vector2(0), Vector2(960, 540), Vector2(600, 80), Vector2(0.5f));
    field->SetCharacterLimit(6);
    std::vector<std::string> submitted, cut;
    field->AddSubmitListener([&](const std::string& s) { submitted.push_back(s); });
    field->AddLimitListener([&](const std::string& s) { cut.push_back(s); });
    Step();
    Tap(Vector2(960, 540));
    engine::Input::Text("Bob");
    Step();
    engine::Input::KeyEvent(engine::Key::Enter, true);
    Step();
    engine::Input::KeyEvent(engine::Key::Enter, false);
    EXPECT_EQ(submitted, std::vector<std::string>{"Bob"});
    EXPECT_TRUE(field->isFocused());

    engine::Input::Text("by");
    Step();
    EXPECT_EQ(field->text(), "Bobby");
    EXPECT_TRUE(cut.empty());
    engine::Input::Text("Tank");
    Step();
    EXPECT_EQ(field->text(), "BobbyT");
    EXPECT_EQ(cut, std::vector<std::string>{"BobbyT"});
    field->SetText("Sixteen letters");
    EXPECT_EQ(cut.size(), 2u);
    field->SetText("Short");
    EXPECT_EQ(cut.size(), 2u);
}
