#include "src/content/Tunables.h"

#include <string>

#include "engine/core/Resources.h"

namespace Tindrel {

std::shared_ptr<const Tunables> Tunables::Load() { return engine::Resources::Require<Tunables>(kPath); }

void Tunables::Read(engine::RecordReader& reader) {
    reader.Read("tankMuzzleFlash", tankMuzzleFlash);
    reader.Read("towerMuzzleFlash", towerMuzzleFlash);
    reader.Read("enemyMuzzleFlash", enemyMuzzleFlash);
    reader.Read("finishConfetti", finishConfetti);
    reader.Read("showroomConfetti", showroomConfetti);
    const auto readEffect = [&reader](std::string_view field, std::vector<EffectLayer>& layers) {
        reader.Read(field, layers);
        if (layers.empty()) reader.Fail(field, "has no layer");
    };
    readEffect("collectCoinItemEffect", collectCoinItemEffect);
    readEffect("collectMagnetItemEffect", collectMagnetItemEffect);
    readEffect("collectShieldItemEffect", collectShieldItemEffect);
    readEffect("bulletExplodeEffect", bulletExplodeEffect);
    readEffect("enemyExplodeEffect", enemyExplodeEffect);
    readEffect("towerBodyExplodeEffect", towerBodyExplodeEffect);
    readEffect("playerExplodeEffect", playerExplodeEffect);
    readEffect("obstacleForceEffect", obstacleForceEffect);
    reader.Read("boosterEffect", boosterEffect);
    reader.Read("enemyLooks", enemyLooks);
    if (enemyLooks.size() != kEnemyTypeNames.size())
        reader.Fail("enemyLooks", "has " + std::to_string(enemyLooks.size()) + " looks for " +
                                      std::to_string(kEnemyTypeNames.size()) + " enemy types");
    for (size_t i = 0; i < enemyLooks.size(); ++i)
        if (static_cast<size_t>(enemyLooks[i].enemyType) != i)
            reader.Fail(
                "enemyLooks[" + std::to_string(i) + "].enemyType",
                "expected " + std::string(kEnemyTypeNames[i]) + ": the looks follow the types' order");
}

}  // namespace Tindrel
