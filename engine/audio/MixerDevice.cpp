#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms

// ALSA's own library writes a paragraph to stderr when it finds no card, before SDL gives up on it
// and the game's one line says so. Its error handler is swapped for a silent one while SDL probes;
// SDL loads the same library, so the handler set here is the one it meets.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler AlsaHandlerSetter() {
#ifdef __EMSCRIPTEN__
    return nullptr;  // the browser's audio is no ALSA
#endif
    static SetAlsaErrorHandler setter = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        return alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
                    : nullptr;
    }();
    return setter;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerDevice::Converted {
    Converted() = default;
    Converted(const Converted&) = delete;
    Converted& operator=(const Converted&) = delete;
    // Mix_FreeChunk also halts any channel still playing the chunk.
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk);
        std::free(pcm);
    }
    std::weak_ptr<AudioClip> clip;
    // malloc'd: SDL's conversion needs many times the clip's size as room to work in but touches only
    // part of it, and realloc gives the rest back without a copy. A zero-filled vector of that size and
    // its shrunk copy were the session's peak of memory when a music loop was converted.
    uint8_t* pcm = nullptr;
    Mix_Chunk* chunk = nullptr;
};

std::unique_ptr<MixerDevice> MixerDevice::Open() {
    if (open_) {
        Log::Say("the sound device is already open; sound is off for this engine");
        return nullptr;
    }
    SetAlsaErrorHandler quiet = AlsaHandlerSetter();
    if (quiet) quiet(&SilentAlsa);
    const bool opened = TryOpen();
    if (quiet) quiet(nullptr);  // ALSA's default again for a device that did open
    if (!opened) {
        const std::string first = SDL_GetError();
        // No sound card: the dummy driver consumes audio in real time, so the game runs the same.
        // An override, because a SDL_AUDIODRIVER variable would win over a normal hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!TryOpen()) {
            Log::Say("cannot open a sound device (%s; dummy driver: %s); sound is off", first.c_str(),
                     SDL_GetError());
            return nullptr;
        }
        Log::Say("no sound device (%s); mixing silently on the dummy driver", first.c_str());
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    int channels = 0;
    Mix_QuerySpec(&device->rate_, &device->format_, &channels);
    device->deviceChannels_ = channels;
    device->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(device->format_) / 8);
    device->channelCount_ = Mix_AllocateChannels(kFirstChannels);
    Mix_SetPostMix(&MixerDevice::OnMixed, device.get());
    open_ = true;
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void MixerDevice::OnMixed(void* self, uint8_t* /*stream*/, int len) {
    auto* device = static_cast<MixerDevice*>(self);
    device->framesMixed_.fetch_add(static_cast<uint64_t>(len / device->bytesPerFrame_),
                                   std::memory_order_relaxed);
}

std::string MixerDevice::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

double MixerDevice::clock() const {
    return static_cast<double>(framesMixed_.load(std::memory_order_relaxed)) / rate_;
}

void MixerDevice::Prepare(const std::shared_ptr<AudioClip>& clip) {
    // Converting every effect while the game starts held up its first frame: they wait for the frames.
    if (clip) pending_.push_back(clip);
}

void MixerDevice::PrepareNext() {
    while (!pending_.empty()) {
        std::shared_ptr<AudioClip> clip = pending_.front().lock();
        pending_.pop_front();
        if (clip) {
            ChunkFor(clip);
            return;
        }
    }
}

Mix_Chunk* MixerDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto found = converted_.find(clip.get());
    if (found != converted_.end() && !found->second->clip.expired()) return found->second->chunk;
    // A new clip: drop the conversions of clips that are gone (their address may be this one's).
    std::erase_if(converted_, [](const auto& entry) { return entry.second->clip.expired(); });

    auto entry = std::make_unique<Converted>();
    entry->clip = clip;
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(),
                          format_, static_cast<Uint8>(deviceChannels_), rate_);
    const int bytes = static_cast<int>(clip->samples().size() * sizeof(int16_t));
    const size_t room = static_cast<size_t>(bytes) * static_cast<size_t>(built >= 0 ? cvt.len_mult : 0);
    if (room > 0 && (entry->pcm = static_cast<uint8_t*>(std::malloc(room)))) {
        std::memcpy(entry->pcm, clip->samples().data(), static_cast<size_t>(bytes));
        cvt.buf = entry->pcm;
        cvt.len = bytes;
        cvt.len_cvt = bytes;
        if (built > 0 && SDL_ConvertAudio(&cvt) < 0) cvt.len_cvt = 0;
        const size_t kept = static_cast<size_t>(std::max(cvt.len_cvt, 0));
        if (kept > 0 && kept < room)
            if (void* shrunk = std::realloc(entry->pcm, kept)) entry->pcm = static_cast<uint8_t*>(shrunk);
        if (kept > 0) entry->chunk = Mix_QuickLoad_RAW(entry->pcm, static_cast<Uint32>(kept));
    }
    // Reported once: the failed entry stays, so later plays of the clip are silent without a message.
    if (!entry->chunk)
        Log::Say("sound \"%s\" cannot be played on this device: %s", clip->name().c_str(), SDL_GetError());
    Mix_Chunk* chunk = entry->chunk;
    converted_[clip.get()] = std::move(entry);
    return chunk;
}

int MixerDevice::FreeChannel() {
    for (int i = 0; i < channelCount_; ++i)
        if (!Mix_Playing(i)) return i;
    if (channelCount_ >= kMaxChannels) return -1;
    const int first = channelCount_;
    channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxChannels));
    return first < channelCount_ ? first : -1;
}

bool MixerDevice::Owns(Voice voice) const {
    return voice.channel >= 0 && voice.channel < kMaxChannels &&
           channelSerial_[voice.channel] == voice.serial;
}

MixerDevice::Voice MixerDevice::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    // Every channel busy: the sound is dropped, as a full mixer would.
    const int channel = FreeChannel();
    if (channel < 0) return {};
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    channelSerial_[channel] = nextSerial_;
    return {channel, nextSerial_++};
}

void MixerDevice::SetVolume(Voice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void MixerDevice::SetPaused(Voice voice, bool paused) {
    if (!Owns(voice)) return;
    if (paused)
        Mix_Pause(voice.channel);
    else
        Mix_Resume(voice.channel);
}

void MixerDevice::Stop(Voice voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

int MixerDevice::busyChannelCount() const { return Mix_Playing(-1); }

float MixerDevice::volume(Voice voice) const {
    if (!Owns(voice) || !Mix_Playing(voice.channel)) return -1;
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace engine
