#include "src/content/BulletTemplate.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/model/Layers.h"

namespace Tindrel {

engine::Template<BulletController> BulletTemplate::Make() {
    const std::shared_ptr<engine::Mesh> mesh = engine::MeshBuilder::Sphere(kRadius, 1);
    const auto material = std::make_shared<engine::Material>(engine::Color(1.f, 0.86f, 0.3f, 1.f));
    material->SetUnlit(true);
    return engine::Template<BulletController>("Bullet", [mesh, material](engine::SceneObject& root) {
        root.SetLayer(Layers::IgnoreRaycast);
        engine::SceneObject* slug = root.CreateChild("Slug");
        slug->transform().SetLocalScale(engine::Vector3(1.f, 1.f, kStretch));
        slug->AddComponent<engine::MeshFilter>(mesh);
        slug->AddComponent<engine::MeshRenderer>(material)->SetCastShadows(false);
        return root.AddComponent<BulletController>();
    });
}

}  // namespace Tindrel
