#include "src/effects/BoosterEffectController.h"

#include <charconv>

#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tindrel {

BoosterEffectController::BoosterEffectController(const Authored& authored) : authored_(authored) {}

std::string BoosterEffectController::AmountLabel(float amount) {
    char buffer[32] = {'+'};
    const auto written = std::to_chars(buffer + 1, buffer + sizeof(buffer), amount);
    return std::string(buffer, written.ptr);
}

void BoosterEffectController::OnSetup(float boostUpAmount) {
    transform().SetLocalPosition(engine::Vector3(0.f, kHeightOnTank, 0.f));
    if (authored_.amountText) authored_.amountText->SetText(AmountLabel(boostUpAmount));
    if (authored_.boosterEffect) {
        authored_.boosterEffect->Clear();
        authored_.boosterEffect->Play();
    }
    StartCoroutine(CRRise());
}

void BoosterEffectController::ReserveRoutines(engine::RoutineReserve& reserve) { reserve.Add(CRRise(), 1); }

void BoosterEffectController::Update() {
    if (authored_.canvasTrans) authored_.canvasTrans->SetRotation(engine::Quaternion(1, 0, 0, 0));
}

engine::Routine BoosterEffectController::CRRise() {
    const engine::Vector3 start =
        authored_.canvasTrans ? authored_.canvasTrans->localPosition() : engine::Vector3(0.f);
    const engine::Vector3 end = start + engine::Vector3(0.f, kRiseHeight, 0.f);
    for (float t = 0.f; t < kRiseTime;) {
        t += engine::Time::deltaTime();
        if (authored_.canvasTrans)
            authored_.canvasTrans->SetLocalPosition(engine::Mathf::Lerp(start, end, t / kRiseTime));
        co_await engine::NextFrame();
    }
    for (float t = 0.f; t < kFadeTime;) {
        t += engine::Time::deltaTime();
        if (authored_.canvasGroup)
            authored_.canvasGroup->SetAlpha(1.f - engine::Mathf::Clamp01(t / kFadeTime));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kHoldTime);
    if (authored_.canvasTrans) authored_.canvasTrans->SetLocalPosition(start);
    if (authored_.canvasGroup) authored_.canvasGroup->SetAlpha(1.f);
    transform().SetParent(nullptr);
    sceneObject().SetActive(false);
}

}  // namespace Tindrel
