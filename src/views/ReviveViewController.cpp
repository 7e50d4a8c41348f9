#include "src/views/ReviveViewController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

ReviveViewController::ReviveViewController() : ReviveViewController(Authored{}) {}

ReviveViewController::ReviveViewController(const Authored& authored)
    : BaseViewController(Tindrel::ViewType::REVIVE_VIEW), authored_(authored) {}

void ReviveViewController::OnShow() {
    if (authored_.canvasGroup) FadeInCanvasGroup(authored_.canvasGroup, kFadeTime, 0.f);
    StartCoroutine(CRScaleReviveButton());
    StartCoroutine(CRFillOutReviveSlider(kCountDownDelay));
    StartCoroutine(CRCountDownText(kCountDownDelay));
}

void ReviveViewController::OnClose() {
    if (authored_.canvasGroup) authored_.canvasGroup->SetAlpha(0.f);
    if (authored_.reviveSlider) authored_.reviveSlider->SetFillAmount(1.f);
    if (authored_.reviveButtonTrans)
        authored_.reviveButtonTrans->transform().SetLocalScale(engine::Vector3(1.f));
    sceneObject().SetActive(false);
}

void ReviveViewController::OnClickReviveButton() {
    ViewServices::PlayButtonSound();
    // The countdown runs on: the advertising manager decides what the advertisement grants.
    ViewServices::ShowRewardedAd();
}

void ReviveViewController::OnClickCloseButton() {
    ViewServices::PlayButtonSound();
    ViewServices::GameOver();
}

float ReviveViewController::WaitTime() { return ViewServices::ReviveWaitTime().value_or(kDefaultWaitTime); }

void ReviveViewController::ShowCount(float remaining) {
    if (authored_.countDownText) authored_.countDownText->SetText(IngameViewController::FloatText(remaining));
}

engine::Routine ReviveViewController::CRCountDownText(float delay) {
    float remaining = WaitTime();
    ShowCount(remaining);
    co_await engine::WaitForSeconds(delay);
    while (remaining > 0.f) {
        remaining -= 1.f;
        co_await engine::WaitForSeconds(1.f);
        ShowCount(remaining);
    }
}

engine::Routine ReviveViewController::CRFillOutReviveSlider(float delay) {
    ShowCount(WaitTime());
    co_await engine::WaitForSeconds(delay);
    const float wait = WaitTime();
    for (float t = 0.f; t < wait;) {
        t += engine::Time::deltaTime();
        if (authored_.reviveSlider) authored_.reviveSlider->SetFillAmount(1.f - std::min(t / wait, 1.f));
        co_await engine::NextFrame();
    }
    ViewServices::GameOver();
}

engine::Routine ReviveViewController::CRScaleReviveButton() {
    if (!authored_.reviveButtonTrans) co_return;
    authored_.reviveButtonTrans->transform().SetLocalScale(engine::Vector3(kPulseSmallest));
    while (sceneObject().activeInHierarchy()) {
        co_await CRScaleButton(kPulseSmallest, 1.f);
        co_await CRScaleButton(1.f, kPulseSmallest);
    }
}

engine::Routine ReviveViewController::CRScaleButton(float from, float to) {
    for (float t = 0.f; t < kPulseHalfPeriod;) {
        t += engine::Time::deltaTime();
        const float scale = from + (to - from) * std::min(t / kPulseHalfPeriod, 1.f);
        authored_.reviveButtonTrans->transform().SetLocalScale(engine::Vector3(scale));
        co_await engine::NextFrame();
    }
}

}  // namespace Tindrel
