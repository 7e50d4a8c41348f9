#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

// The SDL2_mixer device behind AudioEngine's mixer backend. One at a time, main thread only.
class MixerDevice {
public:
    using Voice = AudioEngine::Voice;

    // Opens the default device; when that fails (no sound card) retries on SDL's dummy driver.
    // Null, with a message on stderr, when neither opens.
    static std::unique_ptr<MixerDevice> Open();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;
    ~MixerDevice();

    std::string driverName() const;
    // Seconds of audio mixed since the device opened.
    double clock() const;
    // Queues the clip for conversion to the device's format; PrepareNext converts one a frame, and a
    // clip played before its turn is converted as it starts.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    void PrepareNext();
    size_t pendingCount() const { return pending_.size(); }
    // An idle handle (channel -1) when the clip cannot be played; the caller's logical state goes on.
    Voice Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void SetVolume(Voice voice, float volume);
    void SetPaused(Voice voice, bool paused);
    void Stop(Voice voice);
    int busyChannelCount() const;
    float volume(Voice voice) const;

private:
    struct Converted;
    static constexpr int kFirstChannels = 32;
    static constexpr int kMaxChannels = 256;

    MixerDevice() = default;
    static void OnMixed(void* self, uint8_t* stream, int len);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel();
    // The voice is still the last sound started on its channel.
    bool Owns(Voice voice) const;

    // Clips converted to the device's format, by clip; an entry whose clip died is rebuilt or purged.
    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    // Clips waiting for PrepareNext, oldest first; one that died meanwhile is skipped.
    std::deque<std::weak_ptr<AudioClip>> pending_;
    // Per channel, the serial of the last sound started on it (main thread only).
    std::array<uint64_t, kMaxChannels> channelSerial_{};
    uint64_t nextSerial_ = 1;
    int channelCount_ = 0;
    int rate_ = 0;
    int bytesPerFrame_ = 0;
    uint16_t format_ = 0;
    int deviceChannels_ = 0;
    std::atomic<uint64_t> framesMixed_{0};

    static inline bool open_ = false;
};

}  // namespace engine
