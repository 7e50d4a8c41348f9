#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels) {
    const char* problem = nullptr;
    if (channels != 1 && channels != 2)
        problem = "only mono and stereo clips are supported";
    else if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        problem = "the sample rate is out of range";
    else if (samples.empty())
        problem = "there are no samples";
    else if (samples.size() % static_cast<size_t>(channels) != 0)
        problem = "the samples end inside a frame";
    if (problem) {
        Log::Say("sound clip \"%s\" not made: %s (%zu samples, %d Hz, %d channels)", name.c_str(), problem,
                 samples.size(), sampleRate, channels);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
        Log::Say("cannot load sound \"%s\": %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    const int channels = wavFormat.channels > 2 ? 2 : wavFormat.channels;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq,
                                        AUDIO_S16SYS, static_cast<Uint8>(channels), wavFormat.freq);
    // Already 16-bit (the usual case): the samples are copied once, with no conversion buffer.
    std::vector<Uint8> buffer;
    if (built > 0) {
        buffer.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(buffer.data(), data, bytes);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(bytes);
        cvt.len_cvt = SDL_ConvertAudio(&cvt) < 0 ? -1 : cvt.len_cvt;
    }
    const Uint8* converted = built > 0 ? buffer.data() : data;
    const int convertedBytes = built > 0 ? cvt.len_cvt : static_cast<int>(bytes);
    if (built < 0 || convertedBytes < 0) {
        SDL_FreeWAV(data);
        Log::Say("cannot convert sound \"%s\": %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    std::vector<int16_t> samples(static_cast<size_t>(convertedBytes) / sizeof(int16_t));
    std::memcpy(samples.data(), converted, samples.size() * sizeof(int16_t));
    SDL_FreeWAV(data);
    return FromSamples(std::filesystem::path(path).stem().string(), std::move(samples), wavFormat.freq,
                       channels);
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view relative) {
    return Load(Resources::AssetPath(relative));
}

}  // namespace engine
