#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named, immutable piece of sound: interleaved signed 16-bit samples, mono or stereo, at the clip's
// own rate. Clips are made at start (loaded or synthesised) and shared by the sources that play them.
class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null, with a message on stderr, when the data cannot make a clip (no samples, a partial frame,
    // a channel count other than 1 or 2, a rate out of range).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels);
    // Any WAV that SDL reads (PCM, float, ADPCM), turned into 16-bit samples at the file's own rate;
    // more than two channels are mixed down to stereo. Null, with a message on stderr, when the file is
    // missing or unreadable. The clip is named after the file, without folder and extension.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Load of a path under the asset folder ("sounds/button.wav").
    static std::shared_ptr<AudioClip> LoadAsset(std::string_view relative);

    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 192000;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          sampleRate_(sampleRate),
          channels_(channels) {}

    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
    int channels_;
};

}  // namespace engine
