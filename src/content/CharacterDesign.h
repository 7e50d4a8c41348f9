#pragma once

#include <string>
#include <string_view>

#include "engine/core/RecordReader.h"
#include "engine/math/Color.h"
#include "src/content/TankModel.h"

namespace Tindrel {

// One tank design of the roster record: its name, shape, colours and prices. Colours are written
// "#RRGGBB". The shape comes from the model; the colours go into the meshes' vertex colours.
class CharacterDesign {
public:
    const std::string& CharacterName() const { return characterName; }
    TankModel Model() const { return model; }
    int PriceToUnlock() const { return priceToUnlock; }
    int PriceToUpgradeOneLevel() const { return priceToUpgradeOneLevel; }
    // The hull and turret.
    const engine::Color& BodyColor() const { return bodyColor; }
    // Trim, hatches and muzzles.
    const engine::Color& AccentColor() const { return accentColor; }
    const engine::Color& TrackColor() const { return trackColor; }
    const engine::Color& LockedColor() const { return lockedColor; }
    const engine::Color& UnlockedColor() const { return unlockedColor; }

    void Read(engine::RecordReader& reader);

    // "#RRGGBB" (or "#RRGGBBAA") as a colour; false for anything else.
    static bool ParseColor(std::string_view text, engine::Color& color);
    // A colour field written that way; left as it is when absent and not required.
    static void ReadColor(engine::RecordReader& reader, std::string_view field, engine::Color& color,
                          bool required);

private:
    std::string characterName;
    TankModel model = TankModel::Scout;
    int priceToUnlock = 0;
    int priceToUpgradeOneLevel = 100;
    engine::Color bodyColor;
    engine::Color accentColor;
    engine::Color trackColor;
    engine::Color lockedColor = engine::Color::Black();
    engine::Color unlockedColor = engine::Color::White();
};

}  // namespace Tindrel
