#include "src/model/LevelList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "LevelRecordJson.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "src/run/IngameManager.h"

namespace Tindrel {
namespace {

using fixtures::LevelListJson;
using fixtures::LevelRecordJson;

LevelList Parse(const std::vector<std::string>& records) {
    return engine::RecordReader::Parse<LevelList>(LevelListJson(records), "LevelList.json");
}

class AuthoredLevelListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS); }
    void TearDown() override { engine::Resources::SetAssetRoot(""); }
};

// The game's own list, loaded as at start: it must read and pass every check.
TEST_F(AuthoredLevelListTest, LoadsAndPassesValidation) {
    std::shared_ptr<const LevelList> list;
    ASSERT_NO_THROW(list = LevelList::Load());
    ASSERT_TRUE(list);
    EXPECT_EQ(LevelList::Load(), list);  // kept, not read again
    EXPECT_EQ(list->Levels().back().MaxLevel(), INT_MAX);
}

// Every int plays a record, the nearest one: a level below the first is not played as the hardest.
TEST_F(AuthoredLevelListTest, EveryLevelPlaysTheNearestRecord) {
    const std::vector<LevelConfiguration>& levels = LevelList::Load()->Levels();
    const LevelConfiguration *first = &levels.front(), *last = &levels.back();
    const std::pair<int, const LevelConfiguration*> cases[] = {
        {INT_MIN, first}, {-1000, first}, {0, first}, {1, first}, {INT_MAX - 1, last}, {INT_MAX, last}};
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(IngameManager::FindLevelConfiguration(levels, level), expected) << level;
}

TEST_F(AuthoredLevelListTest, FollowsTheDifficultyCurve) {
    const auto list = LevelList::Load();
    const LevelConfiguration* first = list->Find(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MinPlatformAmount(), 10);
    EXPECT_EQ(first->MaxPlatformAmount(), 15);  // 10 to 14 platforms
    EXPECT_FLOAT_EQ(first->EnemyFrequency(), 0.f);
    EXPECT_GT(list->Find(2)->TowerFrequency(), 0.f);
    EXPECT_GT(list->Find(3)->EnemyFrequency(), 0.f);

    const PlatformType themes[] = {PlatformType::FOREST, PlatformType::DESERT, PlatformType::CEMETERY,
                                   PlatformType::SNOWY, PlatformType::SPRING};
    for (int level = 1; level <= 60; ++level) {
        const LevelConfiguration* record = list->Find(level);
        ASSERT_TRUE(record) << level;
        if (level <= 50) {
            EXPECT_EQ(record->PlatformType(), themes[(level - 1) / 5 % 5]) << level;
        }
        EXPECT_EQ(record->BackgroundMusicClip(), "Music/" + std::string(ToString(record->PlatformType())));
        if (level >= 12) {  // both kinds of foe on every level from here
            EXPECT_GT(record->TowerFrequency(), 0.f) << level;
            EXPECT_GT(record->EnemyFrequency(), 0.f) << level;
        }
        EXPECT_EQ(record->ListBoosterConfiguration().size(), 5u) << level;
    }
    EXPECT_TRUE(list->Find(INT_MAX - 1));
}

TEST(LevelListTest, FindTakesTheFirstRecordThatHoldsTheLevel) {
    const LevelList list = Parse({LevelRecordJson(1, 5), LevelRecordJson(5, INT_MAX)});
    EXPECT_EQ(list.Find(4), &list.Levels()[0]);
    EXPECT_EQ(list.Find(5), &list.Levels()[1]);
    EXPECT_EQ(list.Find(0), nullptr);
}

TEST(LevelListTest, RejectsRangesThatDoNotCoverEveryLevel) {
    struct Case {
        std::vector<std::string> records;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{LevelRecordJson(1, 5), LevelRecordJson(6, INT_MAX)},
         "LevelList.json: levels[1].minLevel: 6 leaves a gap: expected 5, where the record before ends"},
        {{LevelRecordJson(1, 5), LevelRecordJson(4, INT_MAX)},
         "LevelList.json: levels[1].minLevel: 4 overlaps: expected 5, where the record before ends"},
        {{LevelRecordJson(2, INT_MAX)},
         "LevelList.json: levels[0].minLevel: 2 leaves a gap: expected 1, the first level"},
        {{LevelRecordJson(1, 5), LevelRecordJson(5, 100)},
         "LevelList.json: levels[1].maxLevel: levels from 100 on have no record: the last record must end at "
         "2147483647"},
        {{LevelRecordJson(1, 1), LevelRecordJson(1, INT_MAX)},
         "LevelList.json: levels[0].maxLevel: must lie above minLevel, or the record covers no level"},
        {{}, "LevelList.json: levels: is empty"},
        {{LevelRecordJson(1, INT_MAX, {{"platformType", "\"FORESTT\""}})},
         "LevelList.json: levels[0].platformType: unknown value \"FORESTT\" (one of FOREST, DESERT, "
         "CEMETERY, "
         "SNOWY, SPRING)"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.records);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(LevelListTest, MissingListIsAContentError) {
    engine::Resources::SetAssetRoot(TINDREL_BINARY_DIR "/no-such-assets");
    EXPECT_THROW(LevelList::Load(), engine::ContentError);
    engine::Resources::SetAssetRoot("");
}

}  // namespace
}  // namespace Tindrel
