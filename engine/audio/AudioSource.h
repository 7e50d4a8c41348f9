#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips. The state lives here, so tests without a sound device read it: the clip, playing,
// paused, volume, mute and the position. The audio engine advances the position and mirrors the state
// on its backend. The source's own clip plays with Play (one at a time, looping for music); one-shots
// are separate sounds that overlap freely and end by themselves. A muted source keeps playing, silently.
// Deactivating or destroying the source silences everything it plays.
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        double start = 0;  // on the audio clock
        AudioEngine::Voice voice;
    };

    // A busy fight overlaps a few dozen short sounds on one source.
    AudioSource() { oneShots_.reserve(64); }
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to everything the source plays.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays the clip from its start (also when playing or paused). No clip: nothing happens.
    void Play();
    // Plays a clip once beside anything else, at the source's volume times the scale (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Holds the clip at its position; UnPause goes on from there. One-shots are not held.
    void Pause();
    void UnPause();
    // Stops the clip and rewinds it. One-shots play on.
    void Stop();

    // The clip is playing and not paused (muted counts as playing).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; 0 when stopped. A looping clip wraps.
    float time() const;
    // The clip's sound on the backend.
    AudioEngine::Voice voice() const { return voice_; }
    // One-shots still sounding.
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // One-shots started over the source's life, including silent ones.
    int oneShotCount() const { return oneShotCount_; }

protected:
    void OnActivityChanged(bool active) override;

private:
    friend class AudioEngine;
    // Ends what has finished at this clock; false when nothing is left sounding.
    bool Step(double clock);
    // Stops everything and leaves the audio engine.
    void Silence();
    // Joins the current audio engine; false (with a message) when the source cannot play now.
    bool Ready();
    double Clock() const { return engine_ ? engine_->clock() : 0; }
    float Loudness(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    AudioEngine* engine_ = nullptr;  // the engine tracking this source while it sounds
    AudioEngine::Voice voice_;
    double start_ = 0;
    double pausedAt_ = 0;
    float volume_ = 1;
    int oneShotCount_ = 0;
    bool loop_ = false;
    bool playingLoop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
