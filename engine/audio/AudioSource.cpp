#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float Clamp01(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }  // NaN gives 0

}  // namespace

AudioSource::~AudioSource() { Silence(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    if (AudioEngine* audio = AudioEngine::Current()) audio->Prepare(clip_);
}

void AudioSource::SetVolume(float volume) {
    volume = Clamp01(volume);
    if (volume == volume_) return;
    volume_ = volume;
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (!engine_) return;
    engine_->SetVoiceVolume(voice_, Loudness(1));
    for (const OneShot& shot : oneShots_) engine_->SetVoiceVolume(shot.voice, Loudness(shot.volumeScale));
}

bool AudioSource::Ready() {
    if (!isActiveAndEnabled()) {
        Log::Say("an inactive audio source cannot play sounds");
        return false;
    }
    if (engine_) return true;
    engine_ = AudioEngine::Current();
    if (!engine_) {
        Log::Say("no audio engine; sounds are not played");
        return false;
    }
    engine_->Track(this);
    return true;
}

void AudioSource::Play() {
    if (!clip_ || !Ready()) return;
    engine_->StopVoice(voice_);
    playing_ = true;
    paused_ = false;
    playingLoop_ = loop_;
    start_ = Clock();
    voice_ = engine_->StartVoice(clip_, playingLoop_, Loudness(1));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !Ready()) return;
    const float scale = Clamp01(volumeScale);
    const AudioEngine::Voice voice = engine_->StartVoice(clip, false, Loudness(scale));
    oneShots_.push_back({std::move(clip), scale, Clock(), voice});
    ++oneShotCount_;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Clock();
    engine_->SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    start_ += Clock() - pausedAt_;
    engine_->SetVoicePaused(voice_, false);
}

void AudioSource::Stop() {
    if (!playing_) return;
    engine_->StopVoice(voice_);
    voice_ = {};
    playing_ = false;
    paused_ = false;
}

float AudioSource::time() const {
    if (!playing_) return 0;
    const double elapsed = std::max((paused_ ? pausedAt_ : Clock()) - start_, 0.0);
    const double length = clip_->length();
    return static_cast<float>(playingLoop_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

bool AudioSource::Step(double clock) {
    // No halt for what ends here: the mixer's channel finishes by itself a buffer later.
    if (playing_ && !paused_ && !playingLoop_ && clock - start_ >= clip_->length()) {
        playing_ = false;
        voice_ = {};
    }
    std::erase_if(oneShots_,
                  [clock](const OneShot& shot) { return clock - shot.start >= shot.clip->length(); });
    return playing_ || !oneShots_.empty();
}

void AudioSource::Silence() {
    if (engine_) {
        engine_->StopVoice(voice_);
        for (const OneShot& shot : oneShots_) engine_->StopVoice(shot.voice);
        engine_->Untrack(this);
        engine_ = nullptr;
    }
    oneShots_.clear();
    voice_ = {};
    playing_ = false;
    paused_ = false;
}

void AudioSource::OnActivityChanged(bool active) {
    if (!active) Silence();
}

}  // namespace engine
