#include "src/combat/PlayerController.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/combat/BulletController.h"
#include "src/combat/CombatHud.h"
#include "src/combat/CombatServices.h"
#include "src/combat/CrosshairController.h"
#include "src/combat/EnemyController.h"
#include "src/combat/JoystickController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/model/IngameStateChanged.h"
#include "src/model/Utilities.h"
#include "src/world/TowerController.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Lerp;

namespace {

const Vector3 kForward(0.f, 0.f, 1.f);
const Vector3 kCenterHeight(0.f, 1.f, 0.f);

TrackTank* LiveTank() { return CombatServices::Tank(); }

}  // namespace

PlayerController::PlayerController(const Authored& authored) : authored_(authored) {}

void PlayerController::Awake() {
    if (PlayerController* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
    WorldServices::InstallTank(&LiveTank);
}

void PlayerController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PlayerController::OnEnable() {
    stateHandler =
        IngameStateChanged.Subscribe([this](IngameState state) { IngameManager_IngameStateChanged(state); });
}

void PlayerController::OnDisable() {
    IngameStateChanged.Unsubscribe(stateHandler);
    stateHandler = 0;
}

Vector3 PlayerController::CenterPosition() const { return transform().position() + kCenterHeight; }

Vector3 PlayerController::CrashHalfExtents() const {
    return authored_.bodyMeshRenderer ? authored_.bodyMeshRenderer->bounds().extents : Vector3(0.f);
}

void PlayerController::SetPlayerState(Tindrel::PlayerState state) {
    if (state == playerState) return;
    playerState = state;
    PlayerStateChanged.Invoke(state);
}

void PlayerController::Start() {
    SetPlayerState(Tindrel::PlayerState::Player_Prepare);
    SetupCharacter();
    minAccuracy = std::max(0.f, 100.f - currentCharParams.AccuracyAmount());
    accuracyTemp = minAccuracy;
    // A perfect aim has no smallest spread to measure by: one shot's widening stands in, so the
    // crosshair stays finite.
    const float crosshairUnit = minAccuracy > 0.f ? minAccuracy : authored_.dropAccuracyPerShoot;
    crosshairRate = crosshairUnit > 0.f ? 1.f / crosshairUnit : 0.f;
    if (authored_.shieldTrans) authored_.shieldTrans->sceneObject().SetActive(false);
    ShowWreck(false);
    isActiveMagnetMode = false;
    isActiveShieldMode = false;
    isStopControl = true;
    isFlashing = false;
    if (authored_.bodyMeshRenderer) originalColor = authored_.bodyMeshRenderer->material().color();
    // The flash tints the head's own material too: made now, not in the frame of the first hit.
    if (authored_.headMeshRenderer) authored_.headMeshRenderer->material();
}

void PlayerController::ReserveRoutines(engine::RoutineReserve& reserve) {
    // A speed-up can still run when the revive starts the next; a recoil can outlast the next shot.
    reserve.Add(CRSpeedUp(), 2);
    reserve.Add(CRHandleActionsAfterRevived(), 1);
    reserve.Add(CRHandleActionsAfterCompleteLevel(), 1);
    reserve.Add(CRFlashing(), 1);
    reserve.Add(CRCountDownMagnetMode(), 1);
    reserve.Add(CRCountDownShieldMode(), 1);
    reserve.Add(CountDown(0.f, nullptr), 2);
    reserve.Add(CRMoveTurret(), 2);
}

void PlayerController::SetupCharacter() {
    const CharacterContainer* roster = CombatServices::Roster();
    if (roster && !roster->CharacterInforControllers().empty()) {
        // The character screen only stores roster positions; a damaged store still gets a tank.
        const auto& templates = roster->CharacterInforControllers();
        const int index = std::clamp(roster->SelectedCharacterIndex(), 0, int(templates.size()) - 1);
        charInfor = templates[size_t(index)].prototype();
    }
    const CharacterInforController* character = charInfor.get();
    if (!character) return;  // no roster: the template's own look and no statistics
    if (authored_.headMeshFilter) authored_.headMeshFilter->SetMesh(character->HeadMesh());
    if (authored_.bodyMeshFilter) authored_.bodyMeshFilter->SetMesh(character->BodyMesh());
    if (authored_.headMeshRenderer) authored_.headMeshRenderer->SetSharedMaterial(character->Material());
    if (authored_.bodyMeshRenderer) authored_.bodyMeshRenderer->SetSharedMaterial(character->Material());
    currentCharParams =
        Utilities::GetCharacterParamsConfiguration(character->CharacterName(), character->CurrentLevel());
    maxCharParams = Utilities::GetMaxCharacterParamsConfiguration(character->CharacterName());
    currentDamage = currentCharParams.DamageAmount();
    currentHealth = currentCharParams.HealthAmount();
    currentRange = currentCharParams.RangeAmount();
    currentAccuracy = currentCharParams.AccuracyAmount();
    currentBullet = currentCharParams.BulletAmountPerMinute();
}

void PlayerController::IngameManager_IngameStateChanged(IngameState obj) {
    if (obj == IngameState::Ingame_CompleteLevel) PlayerCompletedLevel();
    if (obj == IngameState::Ingame_Playing) PlayerLiving();
}

void PlayerController::Update() {
    if (playerState != Tindrel::PlayerState::Player_Living || isStopControl) return;
    const float dt = engine::Time::deltaTime();
    Steer(dt);
    transform().Translate(transform().forward() * movementSpeed * dt);
    TargetAndFire(dt, AimTurret(dt));

    // A crash and the finish in the same frame: the crash wins.
    if (Touches(CrashLayerMask())) {
        HandleDestruction();
        return;
    }
    if (Touches(authored_.finishLayerMask)) {
        isStopControl = true;
        CombatServices::CompletedLevel();
    }
}

void PlayerController::Steer(float dt) {
    CombatHud* hud = CombatServices::Hud();
    const JoystickController* stick = hud ? hud->TankJoystick() : nullptr;
    const Vector2 input = stick ? stick->InputDirection() : Vector2(0.f);
    const float steering = playerParams.PlayerSteeringSpeed();
    const Vector3 facing = transform().forward();
    if (input.y > 0.f && glm::length(input) > 0.f)
        transform().SetForward(Lerp(facing, Vector3(input.x, 0.f, input.y), steering * dt));
    else if (input == Vector2(0.f))
        transform().SetForward(Lerp(facing, kForward, 2.f * steering * dt));
    // Pulled back or sideways-back: the hull keeps its heading.
}

bool PlayerController::AimTurret(float dt) {
    CombatHud* hud = CombatServices::Hud();
    const JoystickController* stick = hud ? hud->TurretJoystick() : nullptr;
    const Vector2 input = stick ? stick->InputDirection() : Vector2(0.f);
    const bool held = input != Vector2(0.f);
    if (!authored_.turretTrans) return held;
    const float steering = playerParams.PlayerSteeringSpeed();
    const Vector3 facing = authored_.turretTrans->forward();
    if (held)
        authored_.turretTrans->SetForward(Lerp(facing, Vector3(input.x, 0.f, input.y), steering * dt));
    else
        authored_.turretTrans->SetForward(Lerp(facing, transform().forward(), 2.f * steering * dt));
    return held;
}

void PlayerController::TargetAndFire(float dt, bool stickHeld) {
    if (!authored_.turretTrans) return;
    if (!engine::Physics::BoxCast(
            authored_.turretTrans->position(), kTargetHalfExtents, authored_.turretTrans->forward(),
            raycastHit, engine::Quaternion(1.f, 0.f, 0.f, 0.f), currentRange, authored_.enemyLayerMask)) {
        if (!isResetCrosshair) {
            isResetCrosshair = true;
            if (authored_.crosshairController) authored_.crosshairController->OnReset();
            accuracyTemp = minAccuracy;
        }
        return;
    }
    // A held stick is the player aiming: only a released turret finds its own way to the target.
    if (!stickHeld) LockOn();
    isResetCrosshair = false;
    if (authored_.crosshairController)
        authored_.crosshairController->OnUpdateTarget(
            authored_.turretTrans->InverseTransformPoint(raycastHit.point).z - 1.f);
    rateOfFire += dt;
    if (BulletController::IsReadyToFire(rateOfFire, currentBullet))
        Fire();
    else
        accuracyTemp = Lerp(accuracyTemp, minAccuracy, authored_.recoverAccuracyAmount * dt);
    if (authored_.crosshairController)
        authored_.crosshairController->SetAccuracy(crosshairRate * accuracyTemp);
}

void PlayerController::LockOn() {
    const PoolManager* pools = CombatServices::Pools();
    if (!pools) return;
    const engine::Transform* root = raycastHit.root();
    if (const TowerController* tower = pools->FindTowerController(root))
        authored_.turretTrans->SetForward(tower->CenterPosition() - authored_.turretTrans->position());
    if (const EnemyController* enemy = pools->FindEnemyController(root))
        authored_.turretTrans->SetForward(enemy->CenterPosition() - authored_.turretTrans->position());
}

void PlayerController::Fire() {
    ++shotsFired;
    CombatServices::PlaySound(&SoundManager::ShootBullet);
    rateOfFire = 0.f;
    if (authored_.muzzleEffect) authored_.muzzleEffect->Play();
    StartCoroutine(CRMoveTurret());

    BulletController::Fire(
        authored_.muzzleEffect ? authored_.muzzleEffect->transform() : *authored_.turretTrans, accuracyTemp,
        BulletType::PLAYER_BULLET, currentDamage);
    WidenSpread();
}

void PlayerController::WidenSpread() {
    const float s = accuracyTemp + authored_.dropAccuracyPerShoot;
    const float widest = 3.f * currentCharParams.AccuracyAmount();
    if (s < minAccuracy)
        accuracyTemp = minAccuracy;
    else if (s > widest)
        accuracyTemp = widest;
    else
        accuracyTemp = s;
}

engine::Routine PlayerController::CRMoveTurret() {
    const Vector3 rest = authored_.turretTrans->localPosition();
    authored_.turretTrans->SetLocalPosition(rest - authored_.turretTrans->forward() * kRecoilDistance);
    co_await engine::WaitForSeconds(0.5f * Utilities::CalculateRateOfFire(currentBullet));
    authored_.turretTrans->SetLocalPosition(rest);
}

bool PlayerController::Touches(engine::LayerMask mask) const {
    std::array<engine::Collider*, 1> found{};
    return engine::Physics::OverlapBoxNonAlloc(CenterPosition(), CrashHalfExtents(), found,
                                               transform().rotation(), mask) > 0;
}

void PlayerController::HandleDestruction() {
    isStopControl = true;
    if (authored_.headMeshRenderer) authored_.headMeshRenderer->SetEnabled(false);
    if (authored_.bodyMeshRenderer) authored_.bodyMeshRenderer->SetEnabled(false);
    ShowWreck(true);
    if (EffectManager* effects = CombatServices::Effects())
        effects->CreatePlayerExplodeEffect(CenterPosition());
    PlayerDied();
    CombatServices::HandlePlayerDied();
}

void PlayerController::PlayerDied() {
    SetPlayerState(Tindrel::PlayerState::Player_Died);
    CombatServices::PlaySound(&SoundManager::PlayerExploded);
    CreateScreenshot();
    CombatServices::ShakeCamera();
}

void PlayerController::CreateScreenshot() const { CombatServices::CreateScreenshot(); }

void PlayerController::PlayerLiving() {
    const bool revived = CombatServices::IsRevived();
    SetPlayerState(Tindrel::PlayerState::Player_Living);
    if (!revived) {
        isStopControl = false;
        StartCoroutine(CRSpeedUp());
        if (authored_.crosshairController) authored_.crosshairController->OnSetup(currentRange);
        ShowStatistics();
        return;
    }
    isResetCrosshair = true;
    if (authored_.crosshairController) authored_.crosshairController->OnReset();
    accuracyTemp = minAccuracy;
    currentHealth = currentCharParams.HealthAmount();
    if (CombatHud* hud = CombatServices::Hud())
        hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
    StartCoroutine(CRHandleActionsAfterRevived());
}

void PlayerController::ShowStatistics() const {
    CombatHud* hud = CombatServices::Hud();
    if (!hud) return;
    if (const CharacterInforController* character = charInfor.get())
        hud->OnSetupPlayer(character->CharacterName(), character->CurrentLevel());
    hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
    hud->UpdateDamage(currentDamage, maxCharParams.DamageAmount());
    hud->UpdateRange(currentRange, maxCharParams.RangeAmount());
    hud->UpdateAccuracy(currentAccuracy, maxCharParams.AccuracyAmount());
    hud->UpdateFireRate(currentBullet);
}

void PlayerController::PlayerCompletedLevel() {
    SetPlayerState(Tindrel::PlayerState::Player_CompletedLevel);
    CreateScreenshot();
    StartCoroutine(CRHandleActionsAfterCompleteLevel());
}

void PlayerController::OnTakeDamage(float amount) {
    if (playerState != Tindrel::PlayerState::Player_Living) return;
    const float before = currentHealth;
    currentHealth = std::clamp(currentHealth - amount, 0.f, currentCharParams.HealthAmount());
    damageTaken += std::max(0.f, before - currentHealth);
    if (CombatHud* hud = CombatServices::Hud())
        hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
    if (currentHealth == 0.f) HandleDestruction();
    if (!isFlashing) {
        isFlashing = true;
        StartCoroutine(CRFlashing());
    }
}

void PlayerController::HandleCollectBooster(BoosterType boosterType, float amount) {
    ++boostersCollected;
    if (EffectManager* effects = CombatServices::Effects())
        effects->CreateBoosterEffect(boosterType, amount, &transform());
    CombatHud* hud = CombatServices::Hud();
    // The current value is the lower bound: a booster never takes a statistic down.
    const auto raise = [amount](float current, float best) {
        return std::clamp(current + amount, current, std::max(current, best));
    };
    switch (boosterType) {
        case BoosterType::DAMAGE_BOOSTER:
            currentDamage = raise(currentDamage, maxCharParams.DamageAmount());
            if (hud) hud->UpdateDamage(currentDamage, maxCharParams.DamageAmount());
            break;
        case BoosterType::HEALTH_BOOSTER:
            currentHealth = raise(currentHealth, currentCharParams.HealthAmount());
            if (hud) hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
            break;
        case BoosterType::RANGE_BOOSTER:
            currentRange = raise(currentRange, maxCharParams.RangeAmount());
            if (authored_.crosshairController) authored_.crosshairController->OnSetup(currentRange);
            if (hud) hud->UpdateRange(currentRange, maxCharParams.RangeAmount());
            break;
        case BoosterType::ACCURACY_BOOSTER:
            currentAccuracy = raise(currentAccuracy, maxCharParams.AccuracyAmount());
            minAccuracy = std::max(0.f, 100.f - currentAccuracy);
            accuracyTemp = minAccuracy;
            if (hud) hud->UpdateAccuracy(currentAccuracy, maxCharParams.AccuracyAmount());
            break;
        case BoosterType::FIRERATE_BOOSTER: {
            // Halves round to the even neighbour; below 1 bullet per minute the tank would never fire.
            const double added = std::nearbyint(std::clamp(double(amount), double(INT_MIN), double(INT_MAX)));
            currentBullet = int(std::clamp(double(currentBullet) + added, 1.0, double(INT_MAX)));
            if (hud) hud->UpdateFireRate(currentBullet);
            break;
        }
    }
}

void PlayerController::ActiveMagnetMode() {
    if (isActiveMagnetMode) return;
    isActiveMagnetMode = true;
    StartCoroutine(CRCountDownMagnetMode());
}

void PlayerController::ActiveShieldMode() {
    if (isActiveShieldMode) return;
    isActiveShieldMode = true;
    if (authored_.shieldTrans) authored_.shieldTrans->sceneObject().SetActive(true);
    StartCoroutine(CRCountDownShieldMode());
}

engine::Routine PlayerController::CRSpeedUp() {
    const float target = playerParams.PlayerMovementSpeed();
    for (float t = 0.f; t < kSpeedUpTime;) {
        t += engine::Time::deltaTime();
        movementSpeed = Lerp(0.f, target, t / kSpeedUpTime);
        co_await engine::NextFrame();
    }
}

void PlayerController::ShowWreck(bool show) {
    if (!authored_.wreckBodyMeshFilter) return;
    engine::SceneObject& wreck = authored_.wreckBodyMeshFilter->sceneObject();
    if (show) {
        // This character's shapes, the turret turned as it was and knocked askew.
        if (authored_.bodyMeshFilter)
            authored_.wreckBodyMeshFilter->SetMesh(authored_.bodyMeshFilter->mesh());
        if (authored_.wreckHeadMeshFilter && authored_.headMeshFilter) {
            authored_.wreckHeadMeshFilter->SetMesh(authored_.headMeshFilter->mesh());
            engine::Transform& head = authored_.wreckHeadMeshFilter->transform();
            head.SetLocalRotation(authored_.headMeshFilter->transform().localRotation() *
                                  engine::Mathf::Euler(-9.f, 0.f, 7.f));
        }
    }
    wreck.SetActive(show);
}

engine::Routine PlayerController::CRHandleActionsAfterRevived() {
    ActiveShieldMode();
    ShowWreck(false);
    if (authored_.headMeshRenderer) {
        authored_.headMeshRenderer->SetEnabled(true);
        authored_.headMeshRenderer->transform().SetForward(kForward);
    }
    if (authored_.bodyMeshRenderer) authored_.bodyMeshRenderer->SetEnabled(true);
    transform().SetForward(kForward);
    transform().SetPosition(Vector3(0.f, 0.f, transform().position().z));
    co_await engine::WaitForSeconds(kReviveStandTime);
    CombatServices::FollowTankWithCamera();
    StartCoroutine(CRSpeedUp());
    isStopControl = false;
    isFlashing = false;
}

engine::Routine PlayerController::CRHandleActionsAfterCompleteLevel() {
    for (float countdown = kDriveOutTime; countdown > 0.f;) {
        const float dt = engine::Time::deltaTime();
        countdown -= dt;
        transform().Translate(transform().forward() * movementSpeed * dt);
        transform().SetForward(Lerp(transform().forward(), kForward, 2.f * movementSpeed * dt));
        co_await engine::NextFrame();
    }
}

void PlayerController::SetFlashColor(const engine::Color& color) const {
    if (authored_.bodyMeshRenderer) authored_.bodyMeshRenderer->material().SetColor(color);
    if (authored_.headMeshRenderer) authored_.headMeshRenderer->material().SetColor(color);
}

engine::Routine PlayerController::CRFlashing() {
    SetFlashColor(kFlashColor);
    co_await engine::WaitForSeconds(kFlashTime);
    SetFlashColor(originalColor);
    isFlashing = false;
}

engine::Routine PlayerController::CountDown(float maxTime, void (CombatHud::*report)(float, float)) {
    const auto tell = [maxTime, report](float remaining) {
        if (CombatHud* hud = CombatServices::Hud(); hud && report) (hud->*report)(maxTime, remaining);
    };
    float remaining = maxTime;
    tell(maxTime);
    while (remaining > 0.f) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime();
        tell(remaining);
        if (playerState != Tindrel::PlayerState::Player_Living) break;
    }
}

engine::Routine PlayerController::CRCountDownMagnetMode() {
    // The magnet runs for shieldModeActiveTime, as the game has always timed it.
    co_await CountDown(float(authored_.shieldModeActiveTime), &CombatHud::UpdateMagnetModeActiveTime);
    isActiveMagnetMode = false;
    if (CombatHud* hud = CombatServices::Hud()) hud->DisableMagnetModePanel();
}

engine::Routine PlayerController::CRCountDownShieldMode() {
    // The shield runs for magnetModeActiveTime, as the game has always timed it.
    co_await CountDown(float(authored_.magnetModeActiveTime), &CombatHud::UpdateShieldModeActiveTime);
    if (authored_.shieldTrans) authored_.shieldTrans->sceneObject().SetActive(false);
    isActiveShieldMode = false;
    if (CombatHud* hud = CombatServices::Hud()) hud->DisableShieldModePanel();
}

}  // namespace Tindrel
