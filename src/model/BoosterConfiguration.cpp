#include "src/model/BoosterConfiguration.h"

namespace Tindrel {

void BoosterConfiguration::Read(engine::RecordReader& reader) {
    reader.Read("boosterType", boosterType);
    reader.ReadBetween("frequency", frequency, 0.f, 1.f);
    reader.ReadRange("minBoostUpAmount", minBoostUpAmount, "maxBoostUpAmount", maxBoostUpAmount);
}

}  // namespace Tindrel
