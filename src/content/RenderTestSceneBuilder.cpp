#include "src/content/RenderTestSceneBuilder.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "src/content/RenderTestSceneOrbit.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector3;

const Color kSky = Color::Hex(0xA9D8F5);

engine::SceneObject* AddShape(engine::Scene& scene, const char* name, std::shared_ptr<engine::Mesh> mesh,
                              const Vector3& position, const Color& color, float yaw = 0) {
    engine::SceneObject* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetRotation(engine::Mathf::Euler(0, yaw, 0));
    o->AddComponent<engine::MeshFilter>(std::move(mesh));
    o->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>(color));
    return o;
}

}  // namespace

void RenderTestSceneBuilder::Build(engine::Scene& scene) {
    engine::RenderSettings::SetAmbientLight(Color(0.5f, 0.53f, 0.6f));
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor(kSky);
    engine::RenderSettings::SetFogDistances(30, 95);

    // The game's rig: behind and above the subject, looking down a little under 45 degrees so the
    // strip's far end (and the fog) is in view.
    engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Vector3(0, 14, -12));
    cameraObject->transform().SetRotation(engine::Mathf::Euler(38, 0, 0));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50);
    camera->SetClipPlanes(0.3f, 200);
    camera->SetBackgroundColor(kSky);

    engine::SceneObject* sun = scene.CreateObject("Sun");
    sun->transform().SetRotation(engine::Mathf::Euler(50, -35, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(Color(1.f, 0.95f, 0.85f));
    light->SetIntensity(0.62f);
    light->SetShadowStrength(0.7f);

    // A platform strip running along +z into the fog, with side walls.
    const auto platform = engine::MeshBuilder::Box(Vector3(28, 1, 10));
    for (int i = -2; i < 14; ++i) {
        const Color ground = i % 2 ? Color::Hex(0x7CC95B) : Color::Hex(0x86D063);
        AddShape(scene, "Platform", platform, Vector3(0, -0.5f, float(i) * 10.f), ground)
            ->GetComponent<engine::MeshRenderer>()
            ->SetCastShadows(false);
    }
    const auto wall = engine::MeshBuilder::Box(Vector3(1, 2, 10));
    for (int i = -2; i < 14; ++i) {
        AddShape(scene, "Wall", wall, Vector3(-14, 1, float(i) * 10.f), Color::Hex(0x9B6B43));
        AddShape(scene, "Wall", wall, Vector3(14, 1, float(i) * 10.f), Color::Hex(0x9B6B43));
    }

    // The shapes of the procedural set, in strong colours.
    AddShape(scene, "Red box", engine::MeshBuilder::Box(Vector3(2, 2, 2)), Vector3(-4, 1, 4),
             Color::Hex(0xE94B3C), 20);
    AddShape(scene, "Orange box", engine::MeshBuilder::Box(Vector3(1.6f, 0.9f, 2.2f)), Vector3(0, 0.45f, 2),
             Color::Hex(0xFF8A2A), -10);
    AddShape(scene, "Blue box", engine::MeshBuilder::Box(Vector3(1.5f, 3, 1.5f)), Vector3(5, 1.5f, 7),
             Color::Hex(0x3D7DD8), 35);
    AddShape(scene, "Cylinder", engine::MeshBuilder::Cylinder(1, 2.5f, 10), Vector3(3.5f, 1.25f, 1),
             Color::Hex(0xF2C53D));
    AddShape(scene, "Sphere", engine::MeshBuilder::Sphere(1.2f, 1), Vector3(-1.5f, 1.2f, 9),
             Color::Hex(0xB05CC9));
    AddShape(scene, "Wedge", engine::MeshBuilder::Wedge(Vector3(3, 1.2f, 3)), Vector3(-7, 0.6f, 12),
             Color::Hex(0x4FC3B5), 200);
    // Pines made of one merged mesh each, the way content builds its props.
    const auto trunk = engine::MeshBuilder::Cylinder(0.25f, 1, 6, Color::Hex(0x7A5230));
    const auto crown = engine::MeshBuilder::Cone(1.3f, 0, 2.6f, 7, Color::Hex(0x2F8F4E));
    const auto pine = engine::MeshBuilder::Merge(
        {{trunk.get(), glm::translate(engine::Matrix4(1.f), Vector3(0, 0.5f, 0))},
         {crown.get(), glm::translate(engine::Matrix4(1.f), Vector3(0, 2.2f, 0))}});
    const Vector3 pines[] = {{-10, 0, 6}, {9, 0, 14}, {-9, 0, 24},  {10, 0, 33},
                             {-8, 0, 45}, {7, 0, 58}, {-10, 0, 72}, {9, 0, 90}};
    for (const Vector3& p : pines) AddShape(scene, "Pine", pine, p, Color::White());
    // Blocks further down the strip show the fog taking them.
    const auto block = engine::MeshBuilder::Box(Vector3(2, 2, 2));
    for (int i = 0; i < 10; ++i)
        AddShape(scene, "Block", block, Vector3(float((i * 7) % 17 - 8), 1, 20.f + float(i) * 10.f),
                 i % 2 ? Color::Hex(0xE94B3C) : Color::Hex(0x3D7DD8), float(i * 23));

    // A fountain of pale particles.
    engine::SceneObject* fountain = scene.CreateObject("Fountain");
    fountain->transform().SetPosition(Vector3(1, 0.2f, 6));
    fountain->transform().SetRotation(engine::Mathf::Euler(-90, 0, 0));
    engine::ParticleSystem::Settings spray;
    spray.rateOverTime = 60;
    spray.startLifetime = 1.4f;
    spray.startSpeed = 6;
    spray.startSize = 0.35f;
    spray.startColor = Color(0.75f, 0.9f, 1.f);
    spray.gravityModifier = 0.8f;
    spray.coneAngle = 12;
    spray.sizeAtEnd = 0.4f;
    spray.colorAtEnd = Color(1, 1, 1, 0);
    fountain->AddComponent<engine::ParticleSystem>(spray);

    // A small sphere circling the middle, leaving a ribbon.
    engine::SceneObject* orb =
        AddShape(scene, "Orb", engine::MeshBuilder::Sphere(0.3f, 1), Vector3(0, 2, 5), Color::Hex(0xFFC93C));
    orb->AddComponent<RenderTestSceneOrbit>(Vector3(0, 2.2f, 5), 3.f, 120.f);
    auto* trail = orb->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.6f);
    trail->SetWidths(0.5f, 0);
    trail->SetColors(Color(1.f, 0.85f, 0.3f, 0.9f), Color(1.f, 0.5f, 0.2f, 0));
}

}  // namespace Tindrel
