#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/content/EffectLayer.h"
#include "src/content/EnemyLook.h"
#include "src/content/ParticleLook.h"

namespace Tindrel {

// The components' tuned numbers that are not level balance (assets/Tunables.json): the particle looks
// and effects the templates build with. Read when a scene is built, never during play. Every look is a
// burst the game fires itself (ParticleLook::Fired); a record may still say otherwise.
class Tunables {
public:
    static constexpr std::string_view kPath = "Tunables";

    // The record under the asset root, read once and kept. A missing or malformed file is a
    // ContentError naming the file and the field: the shooters have no flash without it.
    static std::shared_ptr<const Tunables> Load();

    // Along the barrel on each shot, one per shooter so each reads apart.
    ParticleLook tankMuzzleFlash = ParticleLook::Fired();
    ParticleLook towerMuzzleFlash = ParticleLook::Fired();
    ParticleLook enemyMuzzleFlash = ParticleLook::Fired();
    // The finish arch's cannons and the showroom's, each cannon adding its own start colour.
    ParticleLook finishConfetti = ParticleLook::Fired();
    ParticleLook showroomConfetti = ParticleLook::Fired();
    // The pooled effects, each a list of layers: the first on the effect's root, the others on
    // children named after them, drawn in this order (so from the back to the front).
    std::vector<EffectLayer> collectCoinItemEffect;
    std::vector<EffectLayer> collectMagnetItemEffect;
    std::vector<EffectLayer> collectShieldItemEffect;
    std::vector<EffectLayer> bulletExplodeEffect;
    std::vector<EffectLayer> enemyExplodeEffect;
    std::vector<EffectLayer> towerBodyExplodeEffect;
    std::vector<EffectLayer> playerExplodeEffect;
    std::vector<EffectLayer> obstacleForceEffect;
    // The sparks rising round the tank as a booster's amount floats up; they start in the booster's
    // own colour, whatever the record's "from" says.
    EffectLayer boosterEffect;
    // One per enemy type, in the types' order.
    std::vector<EnemyLook> enemyLooks;

    void Read(engine::RecordReader& reader);
};

}  // namespace Tindrel
