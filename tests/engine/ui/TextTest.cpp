#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/Utf8.h"

using engine::Vector2;

TEST(Font, DefaultFontsAreFoundAndABadFileIsAClearError) {
    std::string error;
    ASSERT_TRUE(engine::Font::CheckDefaults(&error)) << error;
    ASSERT_NE(engine::Font::Default(false), nullptr);
    ASSERT_NE(engine::Font::Default(true), nullptr);
    // Bold is wider than regular.
    EXPECT_GT(engine::Font::Default(true)->MeasureWidth("Loading", 40),
              engine::Font::Default(false)->MeasureWidth("Loading", 40));

    const std::string bogus = std::string(TINDREL_BINARY_DIR) + "/not-a-font.ttf";
    std::ofstream(bogus) << "definitely not a font";
    EXPECT_EQ(engine::Font::Load(bogus, &error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_EQ(engine::Font::Load(bogus + ".missing", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    std::remove(bogus.c_str());
}

TEST(Utf8, WalksCountsAndTrimsWholeCharacters) {
    const std::string s = "aé€😀";
    EXPECT_EQ(engine::Utf8::CountCodepoints(s), 4u);
    size_t pos = 1;
    EXPECT_EQ(engine::Utf8::Next(s, pos), 0xE9u);
    EXPECT_EQ(engine::Utf8::PrefixBytes(s, 3), 6u);
    std::string t = s;
    engine::Utf8::PopBack(t);
    EXPECT_EQ(t, "aé€");
    // A truncated sequence reads as one replacement and walking goes on.
    const std::string broken = "\xE2\x82";
    pos = 0;
    EXPECT_EQ(engine::Utf8::Next(broken, pos), engine::Utf8::kReplacement);
    EXPECT_EQ(pos, 1u);
}

TEST_F(UiFixture, TextWrapsAtWordsAndAlignsInItsRect) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::Text* text = engine::UiFactory::CreateText(canvas, "Label", "one two three", 40.f,
                                                       engine::Color::White(), engine::TextAnchor::UpperLeft);
    const engine::Font& font = *text->font();
    const float lineHeight = font.LineHeight(40);
    const float block1 = font.Ascent(40) + font.Descent(40);

    const float oneLine = font.MeasureWidth("one two three", 40);
    EXPECT_FLOAT_EQ(text->PreferredSize().x, oneLine);
    EXPECT_FLOAT_EQ(text->PreferredSize().y, block1);
    // Narrower than "one two" + " three": "three" moves to a second line; narrower still, one word a line.
    const Vector2 two = text->PreferredSize(font.MeasureWidth("one two", 40) + 1);
    EXPECT_FLOAT_EQ(two.x, font.MeasureWidth("one two", 40));
    EXPECT_FLOAT_EQ(two.y, block1 + lineHeight);
    EXPECT_FLOAT_EQ(text->PreferredSize(font.MeasureWidth("three", 40) + 1).y, block1 + 2 * lineHeight);
    text->SetText("a\nb");
    EXPECT_FLOAT_EQ(text->PreferredSize().y, block1 + lineHeight);

    // Centred in a 600 x 200 rect at (100, 100): the glyphs sit around its middle.
    text->SetText("Loading 96%");
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::UiFactory::RectOf(*text)->Place(Vector2(0), Vector2(100, 100), Vector2(600, 200), Vector2(0));
    engine::UiMesh mesh;
    engine::CanvasBatcher::Build(*canvas.GetComponent<engine::Canvas>(), mesh);
    ASSERT_EQ(mesh.vertices().size(), 10u * 4u);  // one quad per visible glyph
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        // Drawn at the atlas's own pixel size, glyph corners land on whole pixels.
        EXPECT_EQ(v.position.x, std::round(v.position.x));
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 400.f, 4.f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 200.f, 8.f);
    EXPECT_NE(mesh.commands().front().texture, nullptr);
}
