#include "src/content/Tunables.h"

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
}

}  // namespace Tindrel
