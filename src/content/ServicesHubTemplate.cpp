#include "src/content/ServicesHubTemplate.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "src/characters/CharacterContainer.h"
#include "src/content/AdvertisingSetup.h"
#include "src/content/CharacterTemplates.h"
#include "src/model/PlatformType.h"
#include "src/services/AdManager.h"
#include "src/services/AdNetworkController.h"
#include "src/services/CoinManager.h"
#include "src/services/DailyRewardList.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/LeaderboardManager.h"
#include "src/services/NotificationManager.h"
#include "src/services/ShareConfiguration.h"
#include "src/services/ShareManager.h"
#include "src/services/SoundManager.h"

namespace Tindrel {

namespace {

// The purse of a first start: enough to try an upgrade after the first run or two.
constexpr int kInitialCoins = 100;

// Sounds/<name>.wav; a missing file is reported by the loader and then plays nothing. Effects are
// converted to the device's format now, so their first play costs nothing; a music loop only when a run
// first plays it (converting all of them here was a third of the start-up).
SoundManager::Clip LoadClip(std::string_view name) {
    auto clip = SoundManager::LoadAsset(name);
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
    // One loop per theme, named as the level records name it. The loops are most of the sound data and
    // the home screen plays none: each is read when a run first asks for it, not at start-up.
    for (std::string_view theme : kPlatformTypeNames)
        a.listMusicClip.emplace_back("Music/" + std::string(theme), nullptr);
    return a;
}

}  // namespace

engine::Template<ServicesManager> MakeServicesHubTemplate() {
    const SoundManager::Authored sounds = LoadSounds();
    const CharacterContainer::Authored roster{MakeCharacterTemplates()};
    const DailyRewardManager::Authored daily{DailyRewardList::Load()};
    const ShareManager::Authored share{.appUrl = ShareConfiguration::Load().AppUrl()};
    const AdvertisingSetup ads = AdvertisingSetup::Load();
    return engine::Template<ServicesManager>("ServicesManager", [sounds, roster, daily, share,
                                                                 ads](engine::SceneObject& root) {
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
        services.dailyRewardManager =
            root.CreateChild("DailyRewardManager")->AddComponent<DailyRewardManager>(daily);
        services.notificationManager =
            root.CreateChild("NotificationManager")->AddComponent<NotificationManager>();
        services.shareManager = root.CreateChild("ShareManager")->AddComponent<ShareManager>(share);
        services.leaderboardManager = root.CreateChild("LeaderboardManager")
                                          ->AddComponent<LeaderboardManager>(LeaderboardManager::Authored{});

        engine::SceneObject* adObject = root.CreateChild("AdManager");
        AdManager::Authored adPolicy = ads.Manager();
        adPolicy.adNetworkController =
            adObject->CreateChild("AdNetworkController")->AddComponent<AdNetworkController>(ads.Network());
        services.adManager = adObject->AddComponent<AdManager>(std::move(adPolicy));

        // Added last but awoken first: an object's own components wake before its children, so a
        // second hub is gone before any of its services wakes.
        return root.AddComponent<ServicesManager>(services);
    });
}

}  // namespace Tindrel
