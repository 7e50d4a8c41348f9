#include "src/views/LeaderboardItemController.h"

#include <iterator>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Tindrel {

namespace {

engine::Color ColorOf(const engine::Text* text) { return text ? text->color() : engine::Color::White(); }

}  // namespace

LeaderboardItemController::LeaderboardItemController(const Authored& authored)
    : usernameText(authored.usernameText),
      levelText(authored.levelText),
      usernameColor(ColorOf(authored.usernameText)),
      levelColor(ColorOf(authored.levelText)) {}

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardParams& data) {
    transform().SetLocalScale(engine::Vector3(1));
    const bool ranked = indexRank >= 1 && indexRank <= static_cast<int>(std::size(kRankColors));
    if (usernameText) {
        usernameText->SetText("#" + std::to_string(indexRank) + ". " + data.Username);
        usernameText->SetColor(ranked ? kRankColors[indexRank - 1] : usernameColor);
    }
    if (levelText) {
        levelText->SetText("Level: " + std::to_string(data.Level));
        levelText->SetColor(ranked ? kRankColors[indexRank - 1] : levelColor);
    }
}

}  // namespace Tindrel
