#include "src/world/CenterController.h"

#include <glm/geometric.hpp>

#include "engine/core/RoutineReserve.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/model/EasyType.h"

namespace Tindrel {

CenterController::CenterController(Authored authored) : authored_(std::move(authored)) {}

bool CenterController::IsInside(const engine::Vector3& pos) const {
    const engine::Vector3 c = transform().position();
    const engine::Vector3 f = transform().forward();
    return glm::distance(pos, c + f * 0.5f) <= 1.f && glm::distance(pos, c - f * 0.5f) <= 1.f;
}

void CenterController::ScaleAndFadeOut() {
    if (authored_.meshRenderer) authored_.meshRenderer->SetSharedMaterial(authored_.fadeMaterial);
    transform().SetLocalScale(engine::Vector3(1.f));
    StopAllCoroutines();
    StartCoroutine(CRScaleAndFadeOut());
}

void CenterController::ReserveRoutines(engine::RoutineReserve& reserve) {
    reserve.Add(CRScaleAndFadeOut(), 1);
}

engine::Routine CenterController::CRScaleAndFadeOut() {
    engine::Material* material =
        authored_.meshRenderer ? authored_.meshRenderer->sharedMaterial().get() : nullptr;
    const engine::Vector3 startScale = transform().localScale();
    const engine::Color startColor = (material ? material->color() : engine::Color::White()).WithAlpha(1.f);
    const engine::Vector3 endScale(2.f, startScale.y, 2.f);
    const engine::Color endColor = startColor.WithAlpha(0.f);
    const auto apply = [&](const engine::Vector3& scale, float alpha) {
        transform().SetLocalScale(scale);
        if (material) material->SetColor(startColor.WithAlpha(alpha));
    };
    apply(startScale, startColor.a);
    for (float elapsed = 0.f; elapsed < kFadeTime;) {
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(EasyType::Liner(elapsed / kFadeTime));
        apply(engine::Mathf::Lerp(startScale, endScale, t), engine::Mathf::Lerp(startColor.a, endColor.a, t));
        co_await engine::NextFrame();
    }
    apply(startScale, startColor.a);
    if (authored_.meshRenderer) authored_.meshRenderer->SetEnabled(false);
}

void CenterController::OnDisable() {
    if (!authored_.meshRenderer) return;
    authored_.meshRenderer->SetSharedMaterial(authored_.centerMaterial);
    authored_.meshRenderer->SetEnabled(true);
}

}  // namespace Tindrel
