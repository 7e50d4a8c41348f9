#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioEngine::AudioEngine(Backend backend) {
    if (backend == Backend::Mixer) mixer_ = MixerDevice::Open();
    sources_.reserve(64);
    current_ = this;
}

AudioEngine::~AudioEngine() {
    // Silence takes each source off the list, so walk a copy.
    std::vector<AudioSource*> playing = std::move(sources_);
    sources_.clear();
    for (AudioSource* source : playing) source->Silence();
    mixer_.reset();
    if (current_ == this) current_ = nullptr;
}

std::string AudioEngine::driverName() const { return mixer_ ? mixer_->driverName() : std::string(); }

double AudioEngine::clock() const { return mixer_ ? mixer_->clock() : gameClock_; }

void AudioEngine::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (mixer_) mixer_->Prepare(clip);
}

int AudioEngine::busyChannelCount() const { return mixer_ ? mixer_->busyChannelCount() : 0; }

float AudioEngine::voiceVolume(Voice voice) const { return mixer_ ? mixer_->volume(voice) : -1.f; }

void AudioEngine::BeginFrame() {
    if (!mixer_) gameClock_ += Time::deltaTime();
    const double now = clock();
    size_t kept = 0;
    for (AudioSource* source : sources_) {
        if (source->Step(now))
            sources_[kept++] = source;
        else
            source->engine_ = nullptr;
    }
    sources_.resize(kept);
    if (mixer_) mixer_->PrepareNext();
}

size_t AudioEngine::pendingPreparations() const { return mixer_ ? mixer_->pendingCount() : 0; }

void AudioEngine::Track(AudioSource* source) { sources_.push_back(source); }

void AudioEngine::Untrack(AudioSource* source) { std::erase(sources_, source); }

AudioEngine::Voice AudioEngine::StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    return mixer_ ? mixer_->Start(clip, loop, volume) : Voice{};
}

void AudioEngine::SetVoiceVolume(Voice voice, float volume) {
    if (mixer_) mixer_->SetVolume(voice, volume);
}

void AudioEngine::SetVoicePaused(Voice voice, bool paused) {
    if (mixer_) mixer_->SetPaused(voice, paused);
}

void AudioEngine::StopVoice(Voice voice) {
    if (mixer_) mixer_->Stop(voice);
}

}  // namespace engine
