#include "src/services/DailyRewardConfiguration.h"

#include <limits>

namespace Tindrel {

void DailyRewardConfiguration::Read(engine::RecordReader& reader) {
    reader.Read("dayType", dayType);
    reader.ReadBetween("coinAmount", coinAmount, 0, std::numeric_limits<int>::max());
}

}  // namespace Tindrel
