#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioSource;
class MixerDevice;

// The sound backend, chosen at start, and the system that keeps audio sources' logical state moving.
// Sources own their state (clip, playing, paused, volume, mute, position); the backend only mirrors it.
//  - Null: no device, nothing opened. The clock is game time, stepped each frame, so headless runs
//    read exact, repeatable positions.
//  - Mixer: SDL2_mixer on the default device, or on SDL's dummy driver when there is no sound card.
//    Every sound is a mixer channel (music is a looping channel) and the clock is the count of frames
//    the mixer has mixed, so positions follow what is heard.
// Add it to the engine with Engine::AddSystem, and remove it before it is destroyed.
class AudioEngine : public EngineSystem {
public:
    enum class Backend { Null, Mixer };
    // A sound playing on the backend. A handle whose channel has since been reused is ignored.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };

    // A mixer that cannot open even on the dummy driver is reported and the null backend runs instead.
    explicit AudioEngine(Backend backend);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    // Silences every source still playing.
    ~AudioEngine() override;

    // The engine created last and still alive, or null.
    static AudioEngine* Current() { return current_; }

    // The backend actually running.
    Backend backend() const { return mixer_ ? Backend::Mixer : Backend::Null; }
    // The SDL audio driver in use ("dummy" without a sound card); empty for the null backend.
    std::string driverName() const;
    // Seconds of audio time.
    double clock() const;
    // Readies a clip for the device in the frames after load time (one clip a frame), so its first play
    // does no conversion; a clip played sooner is converted as it starts.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    // Clips still waiting to be readied; 0 for the null backend.
    size_t pendingPreparations() const;
    // Mixer channels playing or paused; 0 for the null backend.
    int busyChannelCount() const;
    // The volume (0..1) the mixer plays a voice at; -1 when the voice is not on a channel.
    float voiceVolume(Voice voice) const;

    // Frame step 2: advances the null clock by the frame time, then ends finished sounds and readies
    // one prepared clip.
    void BeginFrame() override;

private:
    friend class AudioSource;
    void Track(AudioSource* source);
    void Untrack(AudioSource* source);
    Voice StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void SetVoiceVolume(Voice voice, float volume);
    void SetVoicePaused(Voice voice, bool paused);
    void StopVoice(Voice voice);

    static inline AudioEngine* current_ = nullptr;

    std::unique_ptr<MixerDevice> mixer_;
    std::vector<AudioSource*> sources_;
    double gameClock_ = 0;
};

}  // namespace engine
