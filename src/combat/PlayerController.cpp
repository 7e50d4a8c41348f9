#include "src/combat/PlayerController.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/combat/CameraController.h"
#include "src/combat/JoystickController.h"
#include "src/effects/EffectManager.h"
#include "src/run/IngameManager.h"
#include "src/run/Utilities.h"
#include "src/services/ServicesManager.h"
#include "src/services/SoundManager.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Lerp;

namespace {

const Vector3 kForward(0.f, 0.f, 1.f);
const Vector3 kCenterHeight(0.f, 1.f, 0.f);

}  // namespace

PlayerController::PlayerController(const Authored& authored)
    : dropAccuracyPerShoot(authored.dropAccuracyPerShoot),
      recoverAccuracyAmount(authored.recoverAccuracyAmount),
      magnetModeActiveTime(authored.magnetModeActiveTime),
      shieldModeActiveTime(authored.shieldModeActiveTime),
      turretTrans(authored.turretTrans),
      shieldTrans(authored.shieldTrans),
      muzzleEffect(authored.muzzleEffect),
      headMeshFilter(authored.headMeshFilter),
      bodyMeshFilter(authored.bodyMeshFilter),
      headMeshRenderer(authored.headMeshRenderer),
      bodyMeshRenderer(authored.bodyMeshRenderer),
      crosshairController(authored.crosshairController),
      enemyLayerMask(authored.enemyLayerMask),
      obstacleLayerMask(authored.obstacleLayerMask),
      wallLayerMask(authored.wallLayerMask),
      finishLayerMask(authored.finishLayerMask) {}

void PlayerController::Awake() {
    if (PlayerController* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
}

void PlayerController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void PlayerController::OnEnable() {
    stateHandler = IngameManager::IngameStateChanged.Subscribe(
        [this](IngameState state) { IngameManager_IngameStateChanged(state); });
}

void PlayerController::OnDisable() {
    IngameManager::IngameStateChanged.Unsubscribe(stateHandler);
    stateHandler = 0;
}

Vector3 PlayerController::CenterPosition() const { return transform().position() + kCenterHeight; }

Vector3 PlayerController::CrashHalfExtents() const {
    return bodyMeshRenderer ? bodyMeshRenderer->bounds().extents : Vector3(0.f);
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
    crosshairRate = 1.f / minAccuracy;
    if (shieldTrans) shieldTrans->sceneObject().SetActive(false);
    isActiveMagnetMode = false;
    isActiveShieldMode = false;
    isStopControl = true;
    isFlashing = false;
    if (bodyMeshRenderer) originalColor = bodyMeshRenderer->material().color();
}

void PlayerController::SetupCharacter() {
    const ServicesManager* hub = ServicesManager::Instance();
    const CharacterContainer* roster = hub ? hub->CharacterContainer() : nullptr;
    if (roster && !roster->CharacterInforControllers().empty()) {
        // The character screen only stores roster positions; a damaged store still gets a tank.
        const auto& templates = roster->CharacterInforControllers();
        const int index = std::clamp(roster->SelectedCharacterIndex(), 0, int(templates.size()) - 1);
        charInfor = templates[size_t(index)].prototype();
    }
    const CharacterInforController* character = charInfor.get();
    if (!character) return;  // no roster: the template's own look and no statistics
    if (headMeshFilter) headMeshFilter->SetMesh(character->HeadMesh());
    if (bodyMeshFilter) bodyMeshFilter->SetMesh(character->BodyMesh());
    if (headMeshRenderer) headMeshRenderer->SetSharedMaterial(character->Material());
    if (bodyMeshRenderer) bodyMeshRenderer->SetSharedMaterial(character->Material());
    currentCharParams =
        Utilities::GetCharacterParamsConfiguration(character->CharacterName(), character->CurrentLevel());
    maxCharParams = Utilities::GetMaxCharacterParamsConfiguration(character->CharacterName());
    currentDamage = currentCharParams.DamageAmount();
    currentHealth = currentCharParams.HealthAmount();
    currentRange = currentCharParams.RangeAmount();
    currentAccuracy = currentCharParams.AccuracyAmount();
    currentBullet = currentCharParams.BulletAmountPerMinute();
}

IngameViewController* PlayerController::Hud() {
    const ViewManager* views = ViewManager::Instance.get();
    return views ? views->IngameViewController() : nullptr;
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
    AimTurret(dt);
    // Targeting and automatic fire join here, after the hull and turret have moved.

    // A crash and the finish in the same frame: the crash wins.
    if (Touches(CrashLayerMask())) {
        HandleDestruction();
        return;
    }
    if (Touches(finishLayerMask)) {
        isStopControl = true;
        if (IngameManager* run = IngameManager::Instance()) run->CompletedLevel();
    }
}

void PlayerController::Steer(float dt) {
    IngameViewController* hud = Hud();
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

void PlayerController::AimTurret(float dt) {
    IngameViewController* hud = Hud();
    const JoystickController* stick = hud ? hud->TurretJoystick() : nullptr;
    if (!turretTrans) return;
    const Vector2 input = stick ? stick->InputDirection() : Vector2(0.f);
    const float steering = playerParams.PlayerSteeringSpeed();
    const Vector3 facing = turretTrans->forward();
    if (input != Vector2(0.f))
        turretTrans->SetForward(Lerp(facing, Vector3(input.x, 0.f, input.y), steering * dt));
    else
        turretTrans->SetForward(Lerp(facing, transform().forward(), 2.f * steering * dt));
}

bool PlayerController::Touches(engine::LayerMask mask) const {
    std::array<engine::Collider*, 1> found{};
    return engine::Physics::OverlapBoxNonAlloc(CenterPosition(), CrashHalfExtents(), found,
                                               transform().rotation(), mask) > 0;
}

void PlayerController::HandleDestruction() {
    isStopControl = true;
    if (headMeshRenderer) headMeshRenderer->SetEnabled(false);
    if (bodyMeshRenderer) bodyMeshRenderer->SetEnabled(false);
    if (EffectManager* effects = EffectManager::Instance())
        effects->CreatePlayerExplodeEffect(CenterPosition());
    PlayerDied();
    if (IngameManager* run = IngameManager::Instance()) run->HandlePlayerDied();
}

void PlayerController::PlayerDied() {
    SetPlayerState(Tindrel::PlayerState::Player_Died);
    if (const ServicesManager* hub = ServicesManager::Instance())
        if (SoundManager* sound = hub->SoundManager()) sound->PlaySound(sound->PlayerExploded());
    CreateScreenshot();
    if (CameraController* camera = CameraController::Instance()) camera->Shake();
}

void PlayerController::PlayerLiving() {
    const IngameManager* run = IngameManager::Instance();
    const bool revived = run && run->IsRevived();
    SetPlayerState(Tindrel::PlayerState::Player_Living);
    if (!revived) {
        isStopControl = false;
        StartCoroutine(CRSpeedUp());
        // The crosshair is set to the range here once the turret fires.
        ShowStatistics();
        return;
    }
    isResetCrosshair = true;
    accuracyTemp = minAccuracy;
    currentHealth = currentCharParams.HealthAmount();
    if (IngameViewController* hud = Hud()) hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
    StartCoroutine(CRHandleActionsAfterRevived());
}

void PlayerController::ShowStatistics() const {
    IngameViewController* hud = Hud();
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
    currentHealth = std::clamp(currentHealth - amount, 0.f, currentCharParams.HealthAmount());
    if (IngameViewController* hud = Hud()) hud->UpdateHealth(currentHealth, currentCharParams.HealthAmount());
    if (currentHealth == 0.f) HandleDestruction();
    if (!isFlashing) {
        isFlashing = true;
        StartCoroutine(CRFlashing());
    }
}

void PlayerController::ActiveShieldMode() {
    if (isActiveShieldMode) return;
    isActiveShieldMode = true;
    if (shieldTrans) shieldTrans->sceneObject().SetActive(true);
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

engine::Routine PlayerController::CRHandleActionsAfterRevived() {
    ActiveShieldMode();
    if (headMeshRenderer) {
        headMeshRenderer->SetEnabled(true);
        headMeshRenderer->transform().SetForward(kForward);
    }
    if (bodyMeshRenderer) bodyMeshRenderer->SetEnabled(true);
    transform().SetForward(kForward);
    transform().SetPosition(Vector3(0.f, 0.f, transform().position().z));
    co_await engine::WaitForSeconds(kReviveStandTime);
    if (CameraController* camera = CameraController::Instance()) camera->isFollowPlayer = true;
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
    if (bodyMeshRenderer) bodyMeshRenderer->material().SetColor(color);
    if (headMeshRenderer) headMeshRenderer->material().SetColor(color);
}

engine::Routine PlayerController::CRFlashing() {
    SetFlashColor(engine::Color::White());
    co_await engine::WaitForSeconds(kFlashTime);
    SetFlashColor(originalColor);
    isFlashing = false;
}

engine::Routine PlayerController::CRCountDownShieldMode() {
    // The shield runs for magnetModeActiveTime, as the game has always timed it.
    const float maxTime = float(magnetModeActiveTime);
    float remaining = maxTime;
    if (IngameViewController* hud = Hud()) hud->UpdateShieldModeActiveTime(maxTime, maxTime);
    while (remaining > 0.f) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime();
        if (IngameViewController* hud = Hud()) hud->UpdateShieldModeActiveTime(maxTime, remaining);
        if (playerState != Tindrel::PlayerState::Player_Living) break;
    }
    if (shieldTrans) shieldTrans->sceneObject().SetActive(false);
    isActiveShieldMode = false;
    if (IngameViewController* hud = Hud()) hud->DisableShieldModePanel();
}

}  // namespace Tindrel
