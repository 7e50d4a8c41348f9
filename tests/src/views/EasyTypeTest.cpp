#include "src/model/EasyType.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Tindrel {
namespace {

// At quarters every polynomial curve is exact in float, so the table compares exactly.
TEST(EasyTypeTest, PolynomialCurvesAtQuarters) {
    struct Row {
        LerpType type;
        std::array<float, 3> at;  // t = 0.25, 0.5, 0.75
    };
    const std::vector<Row> rows = {
        {LerpType::Liner, {0.25f, 0.5f, 0.75f}},
        {LerpType::EaseInQuad, {0.0625f, 0.25f, 0.5625f}},
        {LerpType::EaseOutQuad, {0.4375f, 0.75f, 0.9375f}},
        {LerpType::EaseInOutQuad, {0.125f, 0.5f, 0.875f}},
        {LerpType::EaseInCubic, {0.015625f, 0.125f, 0.421875f}},
        {LerpType::EaseOutCubic, {0.578125f, 0.875f, 0.984375f}},
        {LerpType::EaseInOutCubic, {0.0625f, 0.5f, 0.9375f}},
        {LerpType::EaseInQuart, {0.00390625f, 0.0625f, 0.31640625f}},
        {LerpType::EaseOutQuart, {0.68359375f, 0.9375f, 0.99609375f}},
        {LerpType::EaseInOutQuart, {0.03125f, 0.5f, 0.96875f}},
        {LerpType::EaseInQuint, {0.0009765625f, 0.03125f, 0.2373046875f}},
        {LerpType::EaseOutQuint, {0.7626953125f, 0.96875f, 0.9990234375f}},
        {LerpType::EaseInOutQuint, {0.015625f, 0.5f, 0.984375f}},
    };
    const std::array<float, 3> ts = {0.25f, 0.5f, 0.75f};
    for (const Row& row : rows)
        for (size_t i = 0; i < ts.size(); ++i)
            EXPECT_EQ(EasyType::MatchedLerpType(row.type, ts[i]), row.at[i])
                << ToString(row.type) << " at " << ts[i];
}

// Expected values follow the mixed precision exactly (float factor and argument, double sine,
// product and sum); computing all in double, or all in float, misses some of them.
TEST(EasyTypeTest, ElasticCurvesKeepTheirMixedPrecision) {
    struct Row {
        LerpType type;
        float t;
        float value;
    };
    const std::vector<Row> rows = {
        {LerpType::EaseInElastic, 0.25f, 1.0039814710617065f},
        {LerpType::EaseInElastic, 0.3f, 0.9124533534049988f},
        {LerpType::EaseInElastic, 0.9f, 1.0021651983261108f},
        {LerpType::EaseOutElastic, 0.25f, -0.0013252205681055784f},
        {LerpType::EaseOutElastic, 0.3f, -0.016725018620491028f},
        {LerpType::EaseOutElastic, 0.9f, 0.2154497653245926f},
        {LerpType::EaseInOutElastic, 0.3f, -0.01632061041891575f},
        {LerpType::EaseInOutElastic, 0.75f, 1.0013264417648315f},
        {LerpType::EaseInOutElastic, 0.9f, 0.9954352974891663f},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EasyType::MatchedLerpType(row.type, row.t), row.value)
            << ToString(row.type) << " at " << row.t;
}

TEST(EasyTypeTest, NamedCasesAndValuesOutsideTheEnumeration) {
    EXPECT_EQ(EasyType::MatchedLerpType(LerpType::EaseOutQuad, 0.5f), 0.75f);
    EXPECT_EQ(EasyType::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_EQ(EasyType::EaseOutQuart(1.f), 1.f);  // slides land exactly on their end
    EXPECT_EQ(EasyType::EaseInQuad(2.f), 4.f);    // no clamping
    EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(16), 0.3f), 0.3f);
    EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(-1), 0.7f), 0.7f);
}

}  // namespace
}  // namespace Tindrel
