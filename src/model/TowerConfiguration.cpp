#include "src/model/TowerConfiguration.h"

namespace Tindrel {

void TowerConfiguration::Read(engine::RecordReader& reader) {
    reader.Read("towerLevel", towerLevel);
    reader.ReadBetween("frequency", frequency, 0.f, 1.f);
}

}  // namespace Tindrel
