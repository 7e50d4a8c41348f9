#include "src/content/Tunables.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace Tindrel {

std::shared_ptr<const Tunables> Tunables::Load() {
    auto tunables = engine::Resources::Load<Tunables>(kPath);
    if (!tunables)
        throw engine::ContentError(std::string(kPath) + ".json", "",
                                   "not found under " + engine::Resources::AssetRoot());
    return tunables;
}

void Tunables::Read(engine::RecordReader& reader) {
    reader.Read("tankMuzzleFlash", tankMuzzleFlash);
    reader.Read("towerMuzzleFlash", towerMuzzleFlash);
    reader.Read("enemyMuzzleFlash", enemyMuzzleFlash);
    reader.Read("finishConfetti", finishConfetti);
    reader.Read("showroomConfetti", showroomConfetti);
}

}  // namespace Tindrel
