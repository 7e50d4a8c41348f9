#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioFixture.h"

using engine::AudioSource;

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr float kNear = 1e-4f;
}  // namespace

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource* source = NewSource();
    source->SetClip(Clip(2));
    source->Play();
    Step(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 12 * kFrame, kNear);

    source->Pause();
    Step(30);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 12 * kFrame, kNear);

    source->UnPause();
    Step(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 18 * kFrame, kNear);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->time(), 0);
    Step(5);
    EXPECT_EQ(source->time(), 0);

    // Play starts over, also from a pause.
    source->Play();
    Step(3);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Step(3);
    EXPECT_NEAR(source->time(), 3 * kFrame, kNear);
}

TEST_F(AudioSourceTest, AMutedSourceKeepsPlayingAndAdvancing) {
    AudioSource* source = NewSource();
    source->SetClip(Clip(2));
    source->SetMute(true);
    source->Play();
    Step(12);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 12 * kFrame, kNear);
    source->SetMute(false);
    Step(6);
    EXPECT_NEAR(source->time(), 18 * kFrame, kNear);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{0.3f, 0.3f},
                          {-0.5f, 0},
                          {1.7f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    AudioSource* source = NewSource();
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->volume(), c.expected) << "set " << c.set;
    }
}

TEST_F(AudioSourceTest, ALoopWrapsAndAOneTimeClipEndsAndStops) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
        float time;
    };
    // Half a second of clip: 30 frames. 40 frames is past the end.
    const Case cases[] = {{true, 20, true, 20 * kFrame},
                          {false, 20, true, 20 * kFrame},
                          {true, 40, true, 40 * kFrame - 0.5f},
                          {false, 40, false, 0},
                          {true, 130, true, 130 * kFrame - 2.0f}};
    for (const Case& c : cases) {
        AudioSource* source = NewSource();
        source->SetClip(Clip(0.5));
        source->SetLoop(c.loop);
        source->Play();
        Step(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing) << "loop " << c.loop << ", " << c.frames << " frames";
        EXPECT_NEAR(source->time(), c.time, kNear) << "loop " << c.loop << ", " << c.frames << " frames";
    }
}

TEST_F(AudioSourceTest, TheLoopFlagIsReadWhenPlayStarts) {
    AudioSource* source = NewSource();
    source->SetClip(Clip(0.5));
    source->Play();
    source->SetLoop(true);
    Step(40);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapBesideTheClipAndEndByThemselves) {
    AudioSource* source = NewSource();
    const auto shot = Clip(0.25, "shot");
    source->SetClip(Clip(2, "music"));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(shot);
    Step(6);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(nullptr);  // an unset clip plays nothing
    ASSERT_EQ(source->oneShots().size(), 2u);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_EQ(source->oneShots()[1].volumeScale, 0.5f);

    // The first one-shot ends after 15 frames, the second 6 frames later; the music plays on.
    Step(10);
    EXPECT_EQ(source->oneShots().size(), 1u);
    Step(6);
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_TRUE(source->isPlaying());

    // Stopping the clip leaves one-shots alone.
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_EQ(source->oneShots().size(), 1u);
}

TEST_F(AudioSourceTest, AMutedSourceStillPlaysItsOneShots) {
    AudioSource* source = NewSource();
    source->SetMute(true);
    source->PlayOneShot(Clip(0.25));
    Step(3);
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_EQ(source->oneShots().size(), 1u);
}

TEST_F(AudioSourceTest, ADifferentClipStopsTheSource) {
    AudioSource* source = NewSource();
    const auto clip = Clip(1);
    source->SetClip(clip);
    source->Play();
    Step(3);
    source->SetClip(clip);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(Clip(1));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, AnInactiveSourceIsSilentAndCannotPlay) {
    AudioSource* source = NewSource();
    source->SetClip(Clip(2));
    source->Play();
    source->PlayOneShot(Clip(1));
    Step(3);
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());

    testing::internal::CaptureStderr();
    source->Play();
    source->PlayOneShot(Clip(1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_NE(err.find("inactive audio source"), std::string::npos) << err;
}

TEST_F(AudioSourceTest, SourcesOutliveTheAudioEngineSafely) {
    AudioSource* source = NewSource();
    source->SetClip(Clip(2));
    source->Play();
    source->PlayOneShot(Clip(1));
    Step(3);
    engine_->RemoveSystem(audio_.get());
    audio_.reset();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());
    engine::SceneObject::Destroy(&source->sceneObject());
    Step(1);
}
