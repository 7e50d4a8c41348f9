#include "src/services/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/HubFixture.h"

namespace Tindrel {
namespace {

constexpr float kFrame = 1.f / 60.f;

class SoundManagerTest : public HubFixture {
protected:
    // A sound manager of its own (not the hub's), so each case gets a first frame of its own.
    SoundManager* NewSoundManager() {
        engine::SceneObject* object = scene().CreateObject("Sound");
        SoundManager::Authored a;
        a.soundSource = soundSource_ =
            object->CreateChild("SoundSource")->AddComponent<engine::AudioSource>();
        a.musicSource = musicSource_ =
            object->CreateChild("MusicSource")->AddComponent<engine::AudioSource>();
        a.button = Clip(0.2, "button");
        return object->AddComponent<SoundManager>(std::move(a));
    }
    void StartMusic(SoundManager* sound, float fadeIn = 0.5f) {
        sound->PlayMusic(Clip(20, "music"), fadeIn);
        StepFor(fadeIn + 0.1f);
        ASSERT_EQ(musicSource_->volume(), SoundManager::kMusicVolume);
    }

    engine::AudioSource* soundSource_ = nullptr;
    engine::AudioSource* musicSource_ = nullptr;
};

TEST_F(SoundManagerTest, TheFirstFrameStoresMissingSwitchesAsOnAndMutesWhatIsOff) {
    struct Case {
        std::optional<int> sound, music;
        bool soundMuted, musicMuted;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, false},
        {0, std::nullopt, true, false},
        {std::nullopt, 0, false, true},
        {0, 0, true, true},
        {7, 1, false, false},  // anything but 0 is on
    };
    for (const Case& c : cases) {
        store_->DeleteAll();
        if (c.sound) store_->SetInt(PlayerPrefsKeys::PPK_SOUND, *c.sound);
        if (c.music) store_->SetInt(PlayerPrefsKeys::PPK_MUSIC, *c.music);
        SoundManager* sound = NewSoundManager();
        Step();
        EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SOUND, -1), c.sound.value_or(1));
        EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_MUSIC, -1), c.music.value_or(1));
        EXPECT_EQ(soundSource_->mute(), c.soundMuted);
        EXPECT_EQ(musicSource_->mute(), c.musicMuted);
        engine::SceneObject::Destroy(&sound->sceneObject());
    }
}

TEST_F(SoundManagerTest, ASwitchedOffSoundStillPlaysSilentlyAndTogglesBack) {
    SoundManager* sound = NewSoundManager();
    Step();
    sound->ToggleSound();
    EXPECT_TRUE(sound->IsSoundOff());
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SOUND), 0);
    EXPECT_TRUE(soundSource_->mute());
    sound->PlaySound(sound->Button());
    EXPECT_EQ(soundSource_->oneShotCount(), 1) << "a muted source still plays";

    sound->ToggleSound();
    EXPECT_FALSE(sound->IsSoundOff());
    EXPECT_FALSE(soundSource_->mute());
    sound->PlaySound(sound->Button());
    sound->PlaySound(nullptr);  // a clip that is not set plays nothing
    EXPECT_EQ(soundSource_->oneShotCount(), 2);
}

TEST_F(SoundManagerTest, MusicFadesInToFullVolumeWhenTheFadeTimeHasPassed) {
    struct Case {
        float fps, fadeIn;
    };
    const std::vector<Case> cases = {{30, 0.5f}, {60, 0.5f}, {144, 0.5f}, {60, 2}};
    for (const Case& c : cases) {
        SoundManager* sound = NewSoundManager();
        const float dt = 1.f / c.fps;
        Step(1, dt);
        sound->PlayMusic(Clip(20, "music"), c.fadeIn);
        ASSERT_TRUE(musicSource_->isPlaying());
        EXPECT_TRUE(musicSource_->loop());
        // The step at the start counts the current frame, as when a run starts it from its Update.
        EXPECT_NEAR(musicSource_->volume(), SoundManager::kMusicVolume * dt / c.fadeIn, 1e-5f);
        int frames = 1;
        float previous = musicSource_->volume();
        while (musicSource_->volume() < SoundManager::kMusicVolume && frames < 1000) {
            Step(1, dt);
            ++frames;
            EXPECT_GT(musicSource_->volume(), previous);
            previous = musicSource_->volume();
        }
        // Full volume exactly, on the step whose time reaches the fade time (float sums may need one more).
        EXPECT_EQ(musicSource_->volume(), SoundManager::kMusicVolume);
        const int expected = static_cast<int>(std::ceil(c.fadeIn * c.fps - 1e-3f));
        EXPECT_GE(frames, expected) << c.fps << " fps";
        EXPECT_LE(frames, expected + 1) << c.fps << " fps";
        StepFor(0.5f, dt);
        EXPECT_EQ(musicSource_->volume(), SoundManager::kMusicVolume);
        engine::SceneObject::Destroy(&sound->sceneObject());
        Step(1, dt);
    }
}

TEST_F(SoundManagerTest, PauseFadesOutHoldsThePlaceAndResumeFadesBackInFromThere) {
    SoundManager* sound = NewSoundManager();
    Step();
    StartMusic(sound);
    StepFor(1);
    sound->PauseMusic(0.5f);
    StepFor(0.25f);
    EXPECT_NEAR(musicSource_->volume(), SoundManager::kMusicVolume / 2, 0.02f);
    EXPECT_TRUE(musicSource_->isPlaying());
    StepFor(0.3f);
    EXPECT_TRUE(musicSource_->isPaused());
    EXPECT_EQ(musicSource_->volume(), SoundManager::kMusicVolume) << "put back for the resume";
    const float heldAt = musicSource_->time();
    StepFor(2);
    EXPECT_EQ(musicSource_->time(), heldAt);

    sound->ResumeMusic(0.5f);
    EXPECT_TRUE(musicSource_->isPlaying());
    EXPECT_LT(musicSource_->volume(), 0.02f) << "fades in from silence";
    Step();
    EXPECT_NEAR(musicSource_->time(), heldAt + kFrame, 1e-4f);
    StepFor(0.5f);
    EXPECT_EQ(musicSource_->volume(), SoundManager::kMusicVolume);
}

TEST_F(SoundManagerTest, StopFadesOutThenStops) {
    constexpr float kExactFrame = 1.f / 64;  // sums of it are exact, so the step counts are too
    struct Case {
        float time;
        int framesPlaying;  // frames after the call that still play
    };
    // A time of 0 stops on the first step, without touching the volume; 0.5 s fades to 0 over 32
    // steps (the first counts the current frame) and stops on the step after.
    const std::vector<Case> cases = {{0, 0}, {0.5f, 31}};
    for (const Case& c : cases) {
        SoundManager* sound = NewSoundManager();
        Step(1, kExactFrame);
        sound->PlayMusic(Clip(20, "music"), 0);
        musicSource_->SetVolume(0.2f);
        Step(1, kExactFrame);
        sound->StopMusic(c.time);
        if (c.time == 0) {
            EXPECT_FALSE(musicSource_->isPlaying());
            EXPECT_EQ(musicSource_->volume(), 0.2f);
        }
        for (int frame = 0; frame < c.framesPlaying; ++frame) {
            Step(1, kExactFrame);
            EXPECT_TRUE(musicSource_->isPlaying()) << "frame " << frame;
        }
        if (c.framesPlaying) {
            EXPECT_EQ(musicSource_->volume(), 0.f);
            Step(1, kExactFrame);
        }
        EXPECT_FALSE(musicSource_->isPlaying());
        EXPECT_EQ(musicSource_->volume(), c.time == 0 ? 0.2f : 0.f);
        engine::SceneObject::Destroy(&sound->sceneObject());
        Step(1, kExactFrame);
    }
}

TEST_F(SoundManagerTest, WithTheMusicOffPlayMusicStartsNothing) {
    store_->SetInt(PlayerPrefsKeys::PPK_MUSIC, 0);
    SoundManager* sound = NewSoundManager();
    Step();
    sound->PlayMusic(Clip(20, "music"), 0.5f);
    StepFor(1);
    EXPECT_EQ(musicSource_->clip(), nullptr);
    EXPECT_FALSE(musicSource_->isPlaying());

    sound->ToggleMusic();
    EXPECT_FALSE(musicSource_->mute());
    EXPECT_FALSE(musicSource_->isPlaying()) << "nothing until the next PlayMusic";
}

}  // namespace
}  // namespace Tindrel
