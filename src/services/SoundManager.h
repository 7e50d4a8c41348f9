#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tindrel {

// Sound effects and music. Effects play as one-shots on one source, so they overlap; the music
// loops on the other, fading in and out. The player's two switches live in the settings store; a
// switched-off source is muted, never stopped, so it keeps its place. A clip that is not set plays
// nothing.
class SoundManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    struct Authored {
        engine::AudioSource* soundSource = nullptr;
        engine::AudioSource* musicSource = nullptr;
        Clip button, collectCoinItem, enableMagnetMode, enableShieldMode, shootBullet, enemyTakeDamage,
            enemyExploded, obstacleExploded, collectBooster, playerExploded, levelCompleted, levelFailed,
            rewarded, tick, unlock;
        // The music of the levels by asset name ("Music/FOREST", as the level records name it). A null
        // clip is read from its file when a run first asks for it.
        std::vector<std::pair<std::string, Clip>> listMusicClip;
    };

    // The clip of Sounds/<name>.wav; null, with the reason on stderr, when it cannot be read.
    static Clip LoadAsset(std::string_view name);

    // Full music volume on the engine's 0..1 scale; effects play at full volume.
    static constexpr float kMusicVolume = 0.3f;

    explicit SoundManager(Authored authored);

    const Clip& Button() const { return button; }
    const Clip& CollectCoinItem() const { return collectCoinItem; }
    const Clip& EnableMagnetMode() const { return enableMagnetMode; }
    const Clip& EnableShieldMode() const { return enableShieldMode; }
    const Clip& ShootBullet() const { return shootBullet; }
    const Clip& EnemyTakeDamage() const { return enemyTakeDamage; }
    const Clip& EnemyExploded() const { return enemyExploded; }
    const Clip& ObstacleExploded() const { return obstacleExploded; }
    const Clip& CollectBooster() const { return collectBooster; }
    const Clip& PlayerExploded() const { return playerExploded; }
    const Clip& LevelCompleted() const { return levelCompleted; }
    const Clip& LevelFailed() const { return levelFailed; }
    const Clip& Rewarded() const { return rewarded; }
    const Clip& Tick() const { return tick; }
    const Clip& Unlock() const { return unlock; }

    // The music clip of an asset name; null (with a message) for a name with no clip.
    Clip MusicClip(std::string_view assetName) const;

    // Plays the clip once on the effects source.
    void PlaySound(const Clip& audioClip);
    // Loops the clip from its start, fading in over the given time; nothing at all while the music
    // is switched off.
    void PlayMusic(const Clip& audioClip, float increaseVolumeTime);
    void StopMusic(float decreaseVolumeTime) { StartCoroutine(CRDecreaseVolume(decreaseVolumeTime)); }
    void PauseMusic(float decreaseVolumeTime) { StartCoroutine(CRPauseMusic(decreaseVolumeTime)); }
    void ResumeMusic(float increaseVolumeTime) { StartCoroutine(CRResumeMusic(increaseVolumeTime)); }

    // Fades, one step per frame in game time. The step that reaches the time sets the end volume;
    // a fade-out stops (or pauses) the music on the step after it. Start them on this object.
    engine::Routine CRIncreaseVolume(float increasingTime);
    // Unpauses first, then fades in from silence.
    engine::Routine CRResumeMusic(float increasingTime);
    // Fades the current volume to silence, then stops the music.
    engine::Routine CRDecreaseVolume(float decreasingTime);
    // Fades to silence, pauses, then puts the volume back so a resume goes on from the same place.
    engine::Routine CRPauseMusic(float decreasingTime);

    bool IsSoundOff() const;
    bool IsMusicOff() const;
    void ToggleSound();
    void ToggleMusic();

    // Stores both switches as on where they are absent, then mutes what is off.
    void Start() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    enum class Fade { In, Resume, Out, Pause };

    engine::Routine CRFade(Fade fade, float time);
    // Flips a stored switch and mutes or unmutes its source to match.
    void Toggle(const std::string& key, engine::AudioSource* source);

    engine::AudioSource* soundSource;
    engine::AudioSource* musicSource;
    Clip button, collectCoinItem, enableMagnetMode, enableShieldMode, shootBullet, enemyTakeDamage,
        enemyExploded, obstacleExploded, collectBooster, playerExploded, levelCompleted, levelFailed,
        rewarded, tick, unlock;
    mutable std::vector<std::pair<std::string, Clip>> listMusicClip;
};

}  // namespace Tindrel
