#include "src/views/LeaderboardItemController.h"

#include <iterator>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tindrel {

namespace {

engine::Color ColorOf(const engine::Text* text) { return text ? text->color() : engine::Color::White(); }

// A text in this colour, outlined to stand out from it and from the board.
void Paint(engine::Text* text, const engine::Color& color) {
    if (!text) return;
    text->SetColor(color);
    const bool dark = LeaderboardItemController::Luminance(color) < 0.4f;
    text->SetOutline(LeaderboardItemController::OutlineFor(color), dark ? 3.f : 2.f);
}

}  // namespace

LeaderboardItemController::LeaderboardItemController(const Authored& authored)
    : authored_(authored),
      usernameColor(ColorOf(authored.usernameText)),
      levelColor(ColorOf(authored.levelText)),
      backgroundColor(authored.background ? authored.background->color() : engine::Color::Clear()) {}

float LeaderboardItemController::Luminance(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

engine::Color LeaderboardItemController::OutlineFor(const engine::Color& text) {
    return Luminance(text) < 0.4f ? engine::Color(1, 1, 1, 0.9f) : engine::Color(0.02f, 0.04f, 0.1f, 0.85f);
}

void LeaderboardItemController::SetHighlighted(bool own) {
    highlighted = own;
    if (authored_.background)
        authored_.background->SetColor(own ? authored_.highlightColor : backgroundColor);
}

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardParams& data) {
    transform().SetLocalScale(engine::Vector3(1));
    const bool ranked = indexRank >= 1 && indexRank <= static_cast<int>(std::size(kRankColors));
    if (authored_.usernameText) {
        authored_.usernameText->SetText("#" + std::to_string(indexRank) + ". " + data.Username);
        Paint(authored_.usernameText, ranked ? kRankColors[indexRank - 1] : usernameColor);
    }
    if (authored_.levelText) {
        authored_.levelText->SetText("Level: " + std::to_string(data.Level));
        Paint(authored_.levelText, ranked ? kRankColors[indexRank - 1] : levelColor);
    }
}

}  // namespace Tindrel
