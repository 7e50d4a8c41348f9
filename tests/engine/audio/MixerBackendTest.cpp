#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "AudioFixture.h"

using engine::AudioEngine;
using engine::AudioSource;

namespace {
constexpr float kStep = 1.f / 128;  // the mixer's volume steps
}  // namespace

// Under the driver named in SDL_AUDIODRIVER: "dummy" opens directly, an unknown one fails first, as a
// machine without a sound card does, and the engine falls back to the dummy driver.
class MixerBackendTest : public AudioFixture, public testing::WithParamInterface<const char*> {
protected:
    MixerBackendTest() : AudioFixture(AudioEngine::Backend::Mixer) {}
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        AudioFixture::SetUp();
    }
};

TEST_P(MixerBackendTest, OpensAndPlaysThroughTheMixer) {
    ASSERT_EQ(audio_->backend(), AudioEngine::Backend::Mixer);
    EXPECT_EQ(audio_->driverName(), "dummy");

    AudioSource* music = NewSource("Music");
    AudioSource* effects = NewSource("Effects");
    const auto effect = Clip(20, "long effect");
    audio_->Prepare(effect);
    music->SetClip(Clip(0.5, "music"));
    music->SetLoop(true);
    music->SetVolume(0.3f);
    music->Play();
    effects->PlayOneShot(effect);
    effects->PlayOneShot(effect, 0.5f);
    EXPECT_EQ(audio_->busyChannelCount(), 3);
    EXPECT_NEAR(audio_->voiceVolume(effects->oneShots()[1].voice), 0.5f, kStep);

    double last = audio_->clock();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        music->SetVolume(0.3f - 0.05f * frame);  // a fade sets the volume every frame
        EXPECT_GE(audio_->clock(), last);
        last = audio_->clock();
        EXPECT_GE(music->time(), 0);
        EXPECT_LT(music->time(), 0.5f);
        EXPECT_NEAR(audio_->voiceVolume(music->voice()), music->volume(), kStep);
    }
    EXPECT_TRUE(music->isPlaying());

    // Paused channels stay taken, so a resume goes on where it was.
    music->Pause();
    effects->SetMute(true);
    Step();
    EXPECT_EQ(audio_->busyChannelCount(), 3);
    EXPECT_EQ(effects->oneShots().size(), 2u);
    for (const auto& shot : effects->oneShots()) EXPECT_EQ(audio_->voiceVolume(shot.voice), 0);
    effects->SetMute(false);
    EXPECT_NEAR(audio_->voiceVolume(effects->oneShots()[0].voice), 1, kStep);
    music->UnPause();
    music->Stop();
    EXPECT_EQ(audio_->busyChannelCount(), 2);
    EXPECT_EQ(audio_->voiceVolume(music->voice()), -1);
    effects->sceneObject().SetActive(false);
    EXPECT_EQ(audio_->busyChannelCount(), 0);

    // One device at a time: a second engine says so and runs silent.
    testing::internal::CaptureStderr();
    AudioEngine second(AudioEngine::Backend::Mixer);
    EXPECT_EQ(second.backend(), AudioEngine::Backend::Null);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already open"), std::string::npos);
}

// Clips prepared at load time are readied in the frames after it, one a frame (a start-up that
// converted them all held up its first frame); one dropped meanwhile is skipped, and a clip played
// before its turn still plays.
TEST_P(MixerBackendTest, PreparedClipsAreReadiedOneAFrame) {
    ASSERT_EQ(audio_->backend(), AudioEngine::Backend::Mixer);
    const auto first = Clip(0.2, "first");
    auto dropped = Clip(0.2, "dropped");
    const auto last = Clip(0.2, "last");
    for (const auto& clip : {first, dropped, last}) audio_->Prepare(clip);
    EXPECT_EQ(audio_->pendingPreparations(), 3u);
    dropped.reset();
    AudioSource* effects = NewSource("Effects");
    effects->PlayOneShot(last);
    EXPECT_EQ(audio_->busyChannelCount(), 1);
    Step();
    EXPECT_EQ(audio_->pendingPreparations(), 2u);
    Step();
    EXPECT_EQ(audio_->pendingPreparations(), 0u);
    effects->PlayOneShot(first);
    EXPECT_EQ(audio_->busyChannelCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixerBackendTest, testing::Values("dummy", "no-such-driver"));
