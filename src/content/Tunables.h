#pragma once

#include <memory>
#include <string_view>

#include "engine/core/RecordReader.h"
#include "src/content/ParticleLook.h"

namespace Tindrel {

// The components' tuned numbers that are not level balance (assets/Tunables.json): the particle looks
// the templates build with. Read when a scene is built, never during play. Every look is a burst the
// game fires itself (ParticleLook::Fired); a record may still say otherwise.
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

    void Read(engine::RecordReader& reader);
};

}  // namespace Tindrel
