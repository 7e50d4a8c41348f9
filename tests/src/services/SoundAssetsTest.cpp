#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "src/model/LevelList.h"
#include "src/services/HubFixture.h"
#include "src/services/SoundManager.h"

namespace Tindrel {
namespace {

class SoundAssetsTest : public HubFixture {};

// The clips as the generator promises them: small mono files at 22050 Hz, effects under a second,
// music loops of 8 to 16 s, one per theme and each its own.
TEST_F(SoundAssetsTest, EveryClipTheGameAsksForIsThereInItsForm) {
    SoundManager* sound = SpawnHub()->SoundManager();
    const std::vector<const SoundManager::Clip*> effects = {&sound->Button(),
                                                            &sound->CollectCoinItem(),
                                                            &sound->EnableMagnetMode(),
                                                            &sound->EnableShieldMode(),
                                                            &sound->ShootBullet(),
                                                            &sound->EnemyTakeDamage(),
                                                            &sound->EnemyExploded(),
                                                            &sound->ObstacleExploded(),
                                                            &sound->CollectBooster(),
                                                            &sound->PlayerExploded(),
                                                            &sound->LevelCompleted(),
                                                            &sound->LevelFailed(),
                                                            &sound->Rewarded(),
                                                            &sound->Tick(),
                                                            &sound->Unlock()};
    std::set<std::string> names;
    for (const SoundManager::Clip* clip : effects) {
        ASSERT_TRUE(*clip) << "effect " << names.size();
        names.insert((*clip)->name());
        EXPECT_EQ((*clip)->channels(), 1) << (*clip)->name();
        EXPECT_EQ((*clip)->sampleRate(), 22050) << (*clip)->name();
        EXPECT_LT((*clip)->length(), 1.0) << (*clip)->name();
    }
    EXPECT_EQ(names.size(), effects.size()) << "two effects share a clip";

    std::set<double> lengths;
    for (const LevelConfiguration& level : LevelList::Load()->Levels()) {
        const SoundManager::Clip music = sound->MusicClip(level.BackgroundMusicClip());
        ASSERT_TRUE(music) << level.BackgroundMusicClip();
        EXPECT_EQ(music->channels(), 1);
        EXPECT_EQ(music->sampleRate(), 22050);
        EXPECT_GE(music->length(), 8.0) << level.BackgroundMusicClip();
        EXPECT_LE(music->length(), 16.0) << level.BackgroundMusicClip();
        lengths.insert(music->length());
    }
    EXPECT_EQ(lengths.size(), 5u) << "every theme loops at its own tempo";
    EXPECT_EQ(sound->MusicClip("Music/NOWHERE"), nullptr);
}

}  // namespace
}  // namespace Tindrel
