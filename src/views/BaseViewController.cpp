#include "src/views/BaseViewController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/model/EasyType.h"
#include "src/views/LoadingManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

namespace {

// One step of the shared animation loop: the elapsed time grows by the frame, and the eased progress
// of t / T (capped at 1) comes back. The last step has p = 1.
float Advance(float& t, float duration) {
    t += engine::Time::deltaTime();
    const float p = std::min(t / duration, 1.f);
    return EasyType::EaseOutQuart(p);
}

}  // namespace

void BaseViewController::SetActive(engine::RectTransform* rect, bool active) {
    if (rect) rect->sceneObject().SetActive(active);
}

void BaseViewController::SetAnchoredX(engine::RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition(engine::Vector2(x, rect->anchoredPosition().y));
}

void BaseViewController::SetAnchoredY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, y));
}

void BaseViewController::SlideToY(engine::RectTransform* rect, float y, float movingTime) {
    if (!rect) return;
    const engine::Vector2 from = rect->anchoredPosition();
    MoveRectTransform(rect, from, engine::Vector2(from.x, y), movingTime);
}

void BaseViewController::MoveRectTransform(engine::RectTransform* rect, engine::Vector2 startPos,
                                           engine::Vector2 endPos, float movingTime) {
    StartCoroutine(CRMoveRect(rect, startPos, endPos, movingTime));
}

void BaseViewController::ScaleRectTransform(engine::RectTransform* rect, engine::Vector2 startScale,
                                            engine::Vector2 endScale, float scalingTime) {
    StartCoroutine(CRScaleRect(rect, startScale, endScale, scalingTime));
}

void BaseViewController::FadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime, float delay) {
    StartCoroutine(CRFadeInCanvasGroup(canvasGroup, fadingTime, delay));
}

void BaseViewController::FadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime) {
    StartCoroutine(CRFadeOutCanvasGroup(canvasGroup, fadingTime));
}

void BaseViewController::LoadScene(const std::string& sceneName, float delay) {
    StartCoroutine(CRLoadScene(sceneName, delay));
}

engine::Routine BaseViewController::CRMoveRect(engine::RectTransform* rect, engine::Vector2 startPos,
                                               engine::Vector2 endPos, float movingTime) {
    // Already there (to the nearest whole unit): leave it exactly where it is.
    const engine::Vector2 current = rect->anchoredPosition();
    if (engine::Mathf::RoundToEven(current.x) == endPos.x &&
        engine::Mathf::RoundToEven(current.y) == endPos.y)
        co_return;
    rect->SetAnchoredPosition(startPos);
    for (float t = 0; t < movingTime;) {
        const float e = Advance(t, movingTime);
        rect->SetAnchoredPosition(t >= movingTime ? endPos : startPos + (endPos - startPos) * e);
        co_await engine::NextFrame();
    }
}

engine::Routine BaseViewController::CRScaleRect(engine::RectTransform* rect, engine::Vector2 startScale,
                                                engine::Vector2 endScale, float scalingTime) {
    engine::Transform& target = rect->transform();
    target.SetLocalScale(engine::Vector3(startScale, 0.f));
    for (float t = 0; t < scalingTime;) {
        const float e = Advance(t, scalingTime);
        const engine::Vector2 s = t >= scalingTime ? endScale : startScale + (endScale - startScale) * e;
        target.SetLocalScale(engine::Vector3(s, 0.f));
        co_await engine::NextFrame();
    }
}

engine::Routine BaseViewController::CRFadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime,
                                                        float delay) {
    co_await engine::WaitForSeconds(delay);
    canvasGroup->SetAlpha(0.f);
    for (float t = 0; t < fadingTime;) {
        canvasGroup->SetAlpha(Advance(t, fadingTime));
        co_await engine::NextFrame();
    }
}

engine::Routine BaseViewController::CRFadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime) {
    canvasGroup->SetAlpha(1.f);
    for (float t = 0; t < fadingTime;) {
        canvasGroup->SetAlpha(1.f - Advance(t, fadingTime));
        co_await engine::NextFrame();
    }
}

engine::Routine BaseViewController::CRLoadScene(std::string sceneName, float delay) {
    co_await engine::WaitForSeconds(delay);
    LoadingManager::SetTargetScene(sceneName);
    ViewServices::Engine()->LoadScene("Loading");
}

}  // namespace Tindrel
