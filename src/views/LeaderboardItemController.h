#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "src/services/LeaderboardParams.h"

namespace engine {
class Text;
}

namespace Tindrel {

// One row of the leaderboard screen: "#rank. name" and "Level: n", coloured by rank for the first
// five.
class LeaderboardItemController : public engine::Behaviour {
public:
    struct Authored {
        engine::Text* usernameText = nullptr;
        engine::Text* levelText = nullptr;
    };

    // The colours of ranks 1 to 5: red, yellow, blue, green, magenta.
    static constexpr engine::Color kRankColors[] = {
        engine::Color(1, 0, 0, 1), engine::Color(1, 235.f / 255.f, 4.f / 255.f, 1), engine::Color(0, 0, 1, 1),
        engine::Color(0, 1, 0, 1), engine::Color(1, 0, 1, 1)};

    explicit LeaderboardItemController(const Authored& authored);

    void OnSetup(int indexRank, const LeaderboardParams& data);

    engine::Text* UsernameText() const { return usernameText; }
    engine::Text* LevelText() const { return levelText; }

private:
    engine::Text* usernameText;
    engine::Text* levelText;
    // The template's own colours, for every rank past the fifth (a reused row may have had one).
    engine::Color usernameColor;
    engine::Color levelColor;
};

}  // namespace Tindrel
