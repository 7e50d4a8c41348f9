#include "src/model/TowerConfigurationObject.h"

#include <limits>

namespace Tindrel {

namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

template <class T>
void ReadOptionalBetween(engine::RecordReader& reader, const char* field, T& out, T lo, T hi) {
    if (reader.Has(field)) reader.ReadBetween(field, out, lo, hi);
}

}  // namespace

void TowerConfigurationObject::Read(engine::RecordReader& reader) {
    ReadOptionalBetween(reader, "damageAmount", damageAmount, 0.f, kFloatMax);
    ReadOptionalBetween(reader, "rangeAmount", rangeAmount, 0.f, kFloatMax);
    ReadOptionalBetween(reader, "accuracyAmount", accuracyAmount, -kFloatMax, kFloatMax);
    // A tower with no health would fall to its first hit with a share of 0: keep it positive.
    ReadOptionalBetween(reader, "minHealthAmount", minHealthAmount, 0.001f, kFloatMax);
    ReadOptionalBetween(reader, "maxHealthAmount", maxHealthAmount, 0.001f, kFloatMax);
    if (maxHealthAmount < minHealthAmount) reader.Fail("maxHealthAmount", "is below minHealthAmount");
    ReadOptionalBetween(reader, "minHeightAmount", minHeightAmount, 0, kMaxHeightLimit);
    ReadOptionalBetween(reader, "maxHeightAmount", maxHeightAmount, 0, kMaxHeightLimit);
    if (maxHeightAmount < minHeightAmount) reader.Fail("maxHeightAmount", "is below minHeightAmount");
    // 0 per minute would never fire; a record that wants a silent tower is a mistake.
    ReadOptionalBetween(reader, "bulletAmountPerMinute", bulletAmountPerMinute, 1, kMaxBulletsPerMinute);
}

}  // namespace Tindrel
