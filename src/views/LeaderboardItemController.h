#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "src/services/LeaderboardParams.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tindrel {

// One row of the leaderboard screen: "#rank. name" and "Level: n", coloured by rank for the first
// five, each text outlined in a colour that stands out from its own (pure blue on the dark board
// needs a light edge, yellow a dark one); the player's own row is highlighted.
class LeaderboardItemController : public engine::Behaviour {
public:
    struct Authored {
        engine::Text* usernameText = nullptr;
        engine::Text* levelText = nullptr;
        // The row's backing and its colour on the player's own row.
        engine::Image* background = nullptr;
        engine::Color highlightColor = engine::Color(1, 1, 1, 0.2f);
    };

    // The colours of ranks 1 to 5: red, yellow, blue, green, magenta.
    static constexpr engine::Color kRankColors[] = {
        engine::Color(1, 0, 0, 1), engine::Color(1, 235.f / 255.f, 4.f / 255.f, 1), engine::Color(0, 0, 1, 1),
        engine::Color(0, 1, 0, 1), engine::Color(1, 0, 1, 1)};

    explicit LeaderboardItemController(const Authored& authored);

    void OnSetup(int indexRank, const LeaderboardParams& data);
    // Marks the row as the player's own, or not (a reused row may have been).
    void SetHighlighted(bool own);
    bool IsHighlighted() const { return highlighted; }

    // An outline that sets a text of this colour off: light around a dark colour, dark around a light one.
    static engine::Color OutlineFor(const engine::Color& text);
    // Relative luminance, 0 for black to 1 for white.
    static float Luminance(const engine::Color& c);

    engine::Text* UsernameText() const { return authored_.usernameText; }
    engine::Text* LevelText() const { return authored_.levelText; }

private:
    const Authored authored_{};
    // The template's own colours, for every rank past the fifth (a reused row may have had one).
    engine::Color usernameColor;
    engine::Color levelColor;
    engine::Color backgroundColor;
    bool highlighted = false;
};

}  // namespace Tindrel
