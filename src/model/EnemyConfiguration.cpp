#include "src/model/EnemyConfiguration.h"

#include <limits>

namespace Tindrel {

void EnemyConfiguration::Read(engine::RecordReader& reader) {
    reader.Read("enemyType", enemyType);
    // Statistics grow from level 1; a level below it would give less than the base values.
    reader.ReadBetween("enemyLevel", enemyLevel, 1, std::numeric_limits<int>::max());
    reader.ReadBetween("frequency", frequency, 0.f, 1.f);
}

}  // namespace Tindrel
