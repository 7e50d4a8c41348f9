#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "src/model/BoosterType.h"
#include "src/model/CharacterParams.h"
#include "src/model/IngameState.h"
#include "src/model/PlayerParams.h"
#include "src/model/PlayerState.h"
#include "src/model/StateEvent.h"
#include "src/world/TrackTank.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

class CharacterInforController;
class CombatHud;
class CrosshairController;

// The player's tank. It drives forward by itself and is steered by the HUD's left joystick; it takes
// its look and statistics from the selected character, starts when the run starts, is destroyed by
// touching an obstacle or a wall (or losing its health), can be revived once, and rolls on after
// the finish. The newest tank wins: creating one destroys the object of the one before.
class PlayerController : public engine::Behaviour, public TrackTank {
public:
    struct Authored {
        float dropAccuracyPerShoot = 10.f;
        float recoverAccuracyAmount = 2.f;
        int magnetModeActiveTime = 15;
        int shieldModeActiveTime = 10;
        // The turret (turned by the right joystick) and the shield bubble, shown only while shielded.
        engine::Transform* turretTrans = nullptr;
        engine::Transform* shieldTrans = nullptr;
        // At the barrel's end: where bullets leave.
        engine::ParticleSystem* muzzleEffect = nullptr;
        engine::MeshFilter* headMeshFilter = nullptr;
        engine::MeshFilter* bodyMeshFilter = nullptr;
        engine::MeshRenderer* headMeshRenderer = nullptr;
        engine::MeshRenderer* bodyMeshRenderer = nullptr;
        CrosshairController* crosshairController = nullptr;
        // A charred copy of the hull and turret, hidden until the tank is destroyed: the wreck stays
        // where the tank died (the live renderers are switched off) until a revive.
        engine::MeshFilter* wreckBodyMeshFilter = nullptr;
        engine::MeshFilter* wreckHeadMeshFilter = nullptr;
        engine::LayerMask enemyLayerMask;
        // Touching these destroys the tank.
        engine::LayerMask obstacleLayerMask;
        engine::LayerMask wallLayerMask;
        engine::LayerMask finishLayerMask;
    };

    // Seconds the revived tank stands before it drives on.
    static constexpr float kReviveStandTime = 0.5f;
    // Seconds the tank rolls on after the finish.
    static constexpr float kDriveOutTime = 5.f;
    // Seconds of the speed ramp from standstill to cruising speed.
    static constexpr float kSpeedUpTime = 2.f;
    // Seconds a hit shows, and its tint: the tanks' own colours come from their meshes over a white
    // material, so a white flash would change nothing; red reads as a hit.
    static constexpr float kFlashTime = 0.05f;
    static constexpr engine::Color kFlashColor{1.f, 0.28f, 0.22f, 1.f};
    // The targeting box's half size: a slab across the line of fire, tall enough to meet a tower.
    static constexpr engine::Vector3 kTargetHalfExtents{0.5f, 2.f, 0.05f};
    // How far the turret kicks back on a shot.
    static constexpr float kRecoilDistance = 0.2f;

    explicit PlayerController(const Authored& authored);

    // The live tank; null when there is none.
    static PlayerController* Instance() { return instance.get(); }
    // Raised on every change of state. Nothing in the game listens yet.
    static inline StateEvent<Tindrel::PlayerState> PlayerStateChanged;

    Tindrel::PlayerState PlayerState() const override { return playerState; }
    // One unit above the tank's origin: what enemies aim at and where the crash box sits.
    engine::Vector3 CenterPosition() const override;
    engine::Transform& TankTransform() const override { return transform(); }

    // The run's movement and steering speeds, before the run starts.
    void SetupParams(const PlayerParams& pParams) { playerParams = pParams; }
    void IngameManager_IngameStateChanged(IngameState obj);

    void PlayerLiving();
    void PlayerDied();
    void PlayerCompletedLevel();

    // A hit: health drops (never below 0), the tank flashes, and at 0 it is destroyed. Only a living
    // tank is hurt: a bullet still in flight after the end must not destroy it a second time.
    void OnTakeDamage(float amount) override;
    // A stat booster: the statistic rises by the amount up to the character's best, never falls
    // (the fire rate takes the amount rounded, and stays at 1 bullet per minute or more).
    void HandleCollectBooster(BoosterType boosterType, float amount) override;
    // Magnet or shield for a while; a running one is neither extended nor restarted. Both end when
    // the tank stops living.
    void ActiveMagnetMode() override;
    void ActiveShieldMode() override;
    bool IsActiveMagnetMode() const override { return isActiveMagnetMode; }
    bool IsActiveShieldMode() const { return isActiveShieldMode; }

    engine::Routine CRSpeedUp();
    engine::Routine CRHandleActionsAfterRevived();
    engine::Routine CRHandleActionsAfterCompleteLevel();
    engine::Routine CRFlashing();
    engine::Routine CRCountDownMagnetMode();
    engine::Routine CRCountDownShieldMode();
    engine::Routine CRMoveTurret();

    // What the HUD and tests read.
    float MovementSpeed() const { return movementSpeed; }
    float CurrentHealth() const { return currentHealth; }
    float CurrentDamage() const { return currentDamage; }
    float CurrentRange() const { return currentRange; }
    float CurrentAccuracy() const { return currentAccuracy; }
    int CurrentBullet() const { return currentBullet; }
    float AccuracyTemp() const { return accuracyTemp; }
    float MinAccuracy() const { return minAccuracy; }
    float RateOfFire() const { return rateOfFire; }
    engine::Transform* TurretTrans() const { return authored_.turretTrans; }
    CrosshairController* Crosshair() const { return authored_.crosshairController; }
    engine::LayerMask EnemyLayerMask() const { return authored_.enemyLayerMask; }
    // Counted over the tank's life for the run's report: shots fired, health lost, boosters taken.
    int ShotsFired() const { return shotsFired; }
    float DamageTaken() const { return damageTaken; }
    int BoostersCollected() const { return boostersCollected; }
    bool IsStopControl() const { return isStopControl; }
    const PlayerParams& GetPlayerParams() const { return playerParams; }
    const CharacterParams& CurrentCharParams() const { return currentCharParams; }
    const CharacterParams& MaxCharParams() const { return maxCharParams; }
    engine::LayerMask CrashLayerMask() const { return authored_.obstacleLayerMask | authored_.wallLayerMask; }
    // Half the body's world size: the crash box, turned with the tank.
    engine::Vector3 CrashHalfExtents() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    void SetPlayerState(Tindrel::PlayerState state);
    // The selected character's look and statistics.
    void SetupCharacter();
    // The hull follows the left stick; the turret the right one.
    void Steer(float dt);
    // Returns whether the right stick is held.
    bool AimTurret(float dt);
    // The box cast along the turret; locks on, advances the fire timer, fires, moves the crosshair.
    void TargetAndFire(float dt, bool stickHeld);
    void LockOn();
    void Fire();
    // One shot's widening of the spread, kept between its bounds.
    void WidenSpread();
    // The countdown both modes share: reports to the HUD's `report` each frame, ends early off Living.
    engine::Routine CountDown(float maxTime, void (CombatHud::*report)(float, float));
    // Whether the crash box touches anything of the mask.
    bool Touches(engine::LayerMask mask) const;
    // The crash, or health at 0: the tank vanishes in an explosion and the run manager decides.
    void HandleDestruction();
    void ShowStatistics() const;
    // The picture a later share uses: this frame, once drawn.
    void CreateScreenshot() const;
    void SetFlashColor(const engine::Color& color) const;
    // Shows the charred wreck in this character's shapes, or hides it.
    void ShowWreck(bool show);

    static inline engine::Ref<PlayerController> instance;

    const Authored authored_{};
    bool isActiveMagnetMode = false;
    bool isActiveShieldMode = false;
    Tindrel::PlayerState playerState = Tindrel::PlayerState::Player_Prepare;
    engine::Ref<CharacterInforController> charInfor;
    CharacterParams currentCharParams;
    CharacterParams maxCharParams;
    PlayerParams playerParams;
    engine::RaycastHit raycastHit;
    engine::Color originalColor = engine::Color::White();
    float movementSpeed = 0.f;
    float currentDamage = 0.f;
    float currentHealth = 0.f;
    float currentRange = 0.f;
    float currentAccuracy = 0.f;
    float accuracyTemp = 0.f;
    int currentBullet = 0;
    float minAccuracy = 0.f;
    float crosshairRate = 0.f;
    float rateOfFire = 0.f;
    bool isStopControl = false;
    bool isFlashing = false;
    bool isResetCrosshair = false;
    int shotsFired = 0;
    float damageTaken = 0.f;
    int boostersCollected = 0;
    StateEvent<IngameState>::Handle stateHandler;
};

}  // namespace Tindrel
