#include "src/services/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

// A switch reads as on (1) while nothing is stored, and counts as off only when it is 0.
bool IsOff(const std::string& key) {
    const engine::SettingsStore* store = ServiceLinks::Store();
    return store && store->GetInt(key, 1) == 0;
}

void StoreSwitch(const std::string& key, int value) {
    if (engine::SettingsStore* store = ServiceLinks::Store()) store->SetInt(key, value);
}

}  // namespace

SoundManager::SoundManager(Authored a)
    : soundSource(a.soundSource),
      musicSource(a.musicSource),
      button(std::move(a.button)),
      collectCoinItem(std::move(a.collectCoinItem)),
      enableMagnetMode(std::move(a.enableMagnetMode)),
      enableShieldMode(std::move(a.enableShieldMode)),
      shootBullet(std::move(a.shootBullet)),
      enemyTakeDamage(std::move(a.enemyTakeDamage)),
      enemyExploded(std::move(a.enemyExploded)),
      obstacleExploded(std::move(a.obstacleExploded)),
      collectBooster(std::move(a.collectBooster)),
      playerExploded(std::move(a.playerExploded)),
      levelCompleted(std::move(a.levelCompleted)),
      levelFailed(std::move(a.levelFailed)),
      rewarded(std::move(a.rewarded)),
      tick(std::move(a.tick)),
      unlock(std::move(a.unlock)),
      listMusicClip(std::move(a.listMusicClip)) {}

SoundManager::Clip SoundManager::LoadAsset(std::string_view name) {
    return engine::AudioClip::LoadAsset("Sounds/" + std::string(name) + ".wav");
}

SoundManager::Clip SoundManager::MusicClip(std::string_view assetName) const {
    for (auto& [name, clip] : listMusicClip) {
        if (name != assetName) continue;
        if (!clip) clip = LoadAsset(name);
        return clip;
    }
    engine::Log::Say("no music clip \"%.*s\"; the run plays without music",
                     static_cast<int>(assetName.size()), assetName.data());
    return nullptr;
}

void SoundManager::Start() {
    if (engine::SettingsStore* store = ServiceLinks::Store()) {
        if (!store->HasKey(PlayerPrefsKeys::PPK_SOUND)) store->SetInt(PlayerPrefsKeys::PPK_SOUND, 1);
        if (!store->HasKey(PlayerPrefsKeys::PPK_MUSIC)) store->SetInt(PlayerPrefsKeys::PPK_MUSIC, 1);
    }
    if (soundSource && IsSoundOff()) soundSource->SetMute(true);
    if (musicSource && IsMusicOff()) musicSource->SetMute(true);
}

void SoundManager::PlaySound(const Clip& audioClip) {
    if (soundSource && audioClip) soundSource->PlayOneShot(audioClip);
}

void SoundManager::PlayMusic(const Clip& audioClip, float increaseVolumeTime) {
    if (IsMusicOff() || !musicSource || !audioClip) return;
    musicSource->SetClip(audioClip);
    musicSource->SetLoop(true);
    musicSource->Play();
    StartCoroutine(CRIncreaseVolume(increaseVolumeTime));
}

engine::Routine SoundManager::CRIncreaseVolume(float increasingTime) {
    return CRFade(Fade::In, increasingTime);
}

engine::Routine SoundManager::CRResumeMusic(float increasingTime) {
    return CRFade(Fade::Resume, increasingTime);
}

engine::Routine SoundManager::CRDecreaseVolume(float decreasingTime) {
    return CRFade(Fade::Out, decreasingTime);
}

engine::Routine SoundManager::CRPauseMusic(float decreasingTime) {
    return CRFade(Fade::Pause, decreasingTime);
}

void SoundManager::ReserveRoutines(engine::RoutineReserve& reserve) {
    // A pause's fade may still run when the resume starts its own.
    reserve.Add(CRFade(Fade::In, 0.f), 2);
}

engine::Routine SoundManager::CRFade(Fade fade, float time) {
    engine::AudioSource* music = musicSource;
    if (!music) co_return;
    const bool rising = fade == Fade::In || fade == Fade::Resume;
    if (fade == Fade::Resume) music->UnPause();
    if (rising) music->SetVolume(0);
    // Read when the fade begins, not when it was made.
    const float from = rising ? 0.f : music->volume();
    const float to = rising ? kMusicVolume : 0.f;
    for (float t = 0; t < time;) {
        t += engine::Time::deltaTime();
        const float x = std::clamp(t / time, 0.f, 1.f);
        music->SetVolume(from + (to - from) * x);
        co_await engine::NextFrame();
    }
    switch (fade) {
        case Fade::In:
        case Fade::Resume:
            music->SetVolume(kMusicVolume);
            break;
        case Fade::Out:
            music->Stop();
            break;
        case Fade::Pause:
            music->Pause();
            music->SetVolume(from);
            break;
    }
}

bool SoundManager::IsSoundOff() const { return IsOff(PlayerPrefsKeys::PPK_SOUND); }

bool SoundManager::IsMusicOff() const { return IsOff(PlayerPrefsKeys::PPK_MUSIC); }

void SoundManager::ToggleSound() { Toggle(PlayerPrefsKeys::PPK_SOUND, soundSource); }

void SoundManager::ToggleMusic() { Toggle(PlayerPrefsKeys::PPK_MUSIC, musicSource); }

void SoundManager::Toggle(const std::string& key, engine::AudioSource* source) {
    const bool turnOn = IsOff(key);
    StoreSwitch(key, turnOn ? 1 : 0);
    if (source) source->SetMute(!turnOn);
}

}  // namespace Tindrel
