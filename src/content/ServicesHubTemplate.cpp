#include "src/content/ServicesHubTemplate.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "src/characters/CharacterContainer.h"
#include "src/content/CharacterTemplates.h"
#include "src/run/PlatformType.h"
#include "src/services/CoinManager.h"
#include "src/services/SoundManager.h"

namespace Tindrel {

namespace {

// The purse of a first start: enough to try an upgrade after the first run or two.
constexpr int kInitialCoins = 100;

// Sounds/<name>.wav; a missing file is reported by the loader and then plays nothing.
SoundManager::Clip LoadClip(std::string_view name) {
    auto clip = engine::AudioClip::LoadAsset("Sounds/" + std::string(name) + ".wav");
    if (clip && engine::AudioEngine::Current()) engine::AudioEngine::Current()->Prepare(clip);
    return clip;
}

SoundManager::Authored LoadSounds() {
    SoundManager::Authored a;
    // Each clip's file is named as its field.
    a.button = LoadClip("button");
    a.collectCoinItem = LoadClip("collectCoinItem");
    a.enableMagnetMode = LoadClip("enableMagnetMode");
    a.enableShieldMode = LoadClip("enableShieldMode");
    a.shootBullet = LoadClip("shootBullet");
    a.enemyTakeDamage = LoadClip("enemyTakeDamage");
    a.enemyExploded = LoadClip("enemyExploded");
    a.obstacleExploded = LoadClip("obstacleExploded");
    a.collectBooster = LoadClip("collectBooster");
    a.playerExploded = LoadClip("playerExploded");
    a.levelCompleted = LoadClip("levelCompleted");
    a.levelFailed = LoadClip("levelFailed");
    a.rewarded = LoadClip("rewarded");
    a.tick = LoadClip("tick");
    a.unlock = LoadClip("unlock");
    // One loop per theme, named as the level records name it.
    for (std::string_view theme : kPlatformTypeNames) {
        const std::string name = "Music/" + std::string(theme);
        a.listMusicClip.emplace_back(name, LoadClip(name));
    }
    return a;
}

}  // namespace

engine::Template<ServicesManager> MakeServicesHubTemplate() {
    const SoundManager::Authored sounds = LoadSounds();
    const CharacterContainer::Authored roster{MakeCharacterTemplates()};
    return engine::Template<ServicesManager>("ServicesManager", [sounds, roster](engine::SceneObject& root) {
        ServicesManager::Authored services;

        engine::SceneObject* soundObject = root.CreateChild("SoundManager");
        SoundManager::Authored sound = sounds;
        sound.soundSource = soundObject->CreateChild("SoundSource")->AddComponent<engine::AudioSource>();
        sound.musicSource = soundObject->CreateChild("MusicSource")->AddComponent<engine::AudioSource>();
        sound.musicSource->SetLoop(true);
        services.soundManager = soundObject->AddComponent<SoundManager>(std::move(sound));

        services.coinManager =
            root.CreateChild("CoinManager")
                ->AddComponent<CoinManager>(CoinManager::Authored{.initialCoins = kInitialCoins});
        services.characterContainer =
            root.CreateChild("CharacterContainer")->AddComponent<CharacterContainer>(roster);

        // Added last but awoken first: an object's own components wake before its children, so a
        // second hub is gone before any of its services wakes.
        return root.AddComponent<ServicesManager>(services);
    });
}

}  // namespace Tindrel
