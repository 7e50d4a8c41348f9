#include "src/content/SceneLighting.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "src/content/TrackTheme.h"

namespace Tindrel {

namespace {

constexpr float kFogStart = 60.f;
constexpr float kFogEnd = 120.f;

}  // namespace

void AddThemeLighting(engine::Scene& scene, const TrackTheme& theme) {
    engine::RenderSettings::SetAmbientLight(theme.ambient);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(theme.sky);
    engine::RenderSettings::SetFogDistances(kFogStart, kFogEnd);
    engine::SceneObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetRotation(engine::Mathf::Euler(50.f, -35.f, 0.f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(theme.sun);
    light->SetIntensity(0.62f);
    light->SetShadowStrength(0.7f);
}

}  // namespace Tindrel
