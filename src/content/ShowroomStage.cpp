#include "src/content/ShowroomStage.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/characters/ScrollingFloor.h"
#include "src/content/PlatformTemplate.h"
#include "src/content/SceneLighting.h"
#include "src/content/TrackTheme.h"

namespace Tindrel {

namespace {

// One slab mesh per theme, made on first use and shared by every floor.
const std::shared_ptr<engine::Mesh>& Surface(PlatformType theme) {
    static std::array<std::shared_ptr<engine::Mesh>, 5> meshes;
    std::shared_ptr<engine::Mesh>& mesh = meshes.at(static_cast<size_t>(theme) % meshes.size());
    if (!mesh) mesh = PlatformTemplate::SurfaceMesh(theme);
    return mesh;
}

}  // namespace

engine::Transform* ShowroomStage::AddFloor(engine::Scene& scene, PlatformType theme) {
    AddThemeLighting(scene, TrackTheme::Of(theme));
    static const auto material = std::make_shared<engine::Material>();
    engine::SceneObject* row = scene.CreateObject("Platform");
    for (int i = 0; i < kSegments; ++i) {
        engine::SceneObject* segment = row->CreateChild("Floor" + std::to_string(i));
        segment->transform().SetLocalPosition(
            engine::Vector3(0.f, 0.f, kFrontZ - ScrollingFloor::kSegmentLength * float(i)));
        // Three slabs side by side, so the ground reaches the horizon however the camera looks.
        for (int side = -1; side <= 1; ++side) {
            engine::SceneObject* slab = segment->CreateChild("Slab");
            slab->transform().SetLocalPosition(
                engine::Vector3(float(side) * PlatformTemplate::kSize.x, 0.f, 0.f));
            slab->AddComponent<engine::MeshFilter>(Surface(theme));
            slab->AddComponent<engine::MeshRenderer>(material)->SetCastShadows(false);
        }
    }
    return &row->transform();
}

engine::Camera* ShowroomStage::AddCamera(engine::Scene& scene, PlatformType theme, engine::Vector3 position,
                                         engine::Vector3 target, float fieldOfView, float minimumAspect) {
    engine::SceneObject* object = scene.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(position);
    object->transform().LookAt(target);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetMinimumAspect(minimumAspect);
    camera->SetClipPlanes(0.3f, 160.f);
    camera->SetBackgroundColor(TrackTheme::Of(theme).sky);
    return camera;
}

}  // namespace Tindrel
