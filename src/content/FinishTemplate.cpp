#include "src/content/FinishTemplate.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/content/EffectMaterials.h"
#include "src/content/TrackPropBuilder.h"
#include "src/content/TrackTheme.h"
#include "src/content/Tunables.h"
#include "src/model/EnumText.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr float kHalfWidth = FinishTemplate::kSize.x * 0.5f;
constexpr float kArchZ = 1.2f;
constexpr float kArchHeight = 5.5f;
constexpr float kStripeLength = 10.f;

std::shared_ptr<engine::Mesh> LineMesh() {
    // Two rows of black and white squares across the track.
    TrackPropBuilder m;
    const float depth = FinishTemplate::kLineDepth * 0.5f;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < static_cast<int>(FinishTemplate::kSize.x); ++i)
            m.Add(MeshBuilder::Box(Vector3(1.f, 0.03f, depth)),
                  Vector3(-kHalfWidth + 0.5f + float(i), 0.02f, depth * (0.5f + float(row))),
                  (i + row) % 2 ? Color::Hex(0x22222A) : Color::Hex(0xF4F4F4));
    return m.Build();
}

// The theme's run-out: the slab, rails on both sides, the arch with its banner and a few props.
std::shared_ptr<engine::Mesh> PartMesh(PlatformType theme) {
    const TrackTheme& p = TrackTheme::Of(theme);
    TrackPropBuilder m;
    const float length = FinishTemplate::kSize.z;
    m.Add(MeshBuilder::Box(FinishTemplate::kSize), Vector3(0, -0.5f, length * 0.5f), p.edge);
    for (int i = 0; i < static_cast<int>(length / kStripeLength); ++i)
        m.Add(MeshBuilder::Box(Vector3(FinishTemplate::kSize.x, 0.02f, kStripeLength)),
              Vector3(0, 0.f, kStripeLength * (0.5f + float(i))), i % 2 ? p.groundAlt : p.ground);
    for (float side : {-1.f, 1.f}) {
        m.Add(MeshBuilder::Box(Vector3(1.f, 1.4f, length)), Vector3(side * kHalfWidth, 0.7f, length * 0.5f),
              p.wallMain);
        m.Add(MeshBuilder::Box(Vector3(1.1f, 0.2f, length)), Vector3(side * kHalfWidth, 1.5f, length * 0.5f),
              p.wallAccent);
        // The arch's pillars, striped in the theme's colours.
        for (int s = 0; s < 5; ++s)
            m.Add(MeshBuilder::Box(Vector3(1.3f, 1.1f, 1.3f)),
                  Vector3(side * (kHalfWidth - 1.5f), 0.55f + 1.1f * float(s), kArchZ),
                  s % 2 ? p.wallAccent : p.propDetail);
        m.Add(MeshBuilder::Sphere(0.7f, 1), Vector3(side * (kHalfWidth - 1.5f), kArchHeight + 0.5f, kArchZ),
              p.propDetail);
        // Props along the run-out, outside the tank's line.
        for (int k = 0; k < 3; ++k) {
            const Vector3 at(side * (kHalfWidth - 2.6f), 0.f, 9.f + 11.f * float(k));
            m.Add(MeshBuilder::Cone(0.9f, 0.f, 2.2f, 6), at + Vector3(0, 1.1f, 0), p.propMain)
                .Add(MeshBuilder::Sphere(0.3f, 0), at + Vector3(0, 2.3f, 0), p.propDetail);
        }
    }
    // The banner across the top, with a checkered band.
    m.Add(MeshBuilder::Box(Vector3(FinishTemplate::kSize.x - 3.f, 1.2f, 0.5f)),
          Vector3(0, kArchHeight, kArchZ), p.wallMain);
    for (int i = 0; i < 24; ++i)
        m.Add(MeshBuilder::Box(Vector3(1.f, 0.5f, 0.06f)),
              Vector3(-11.5f + float(i), kArchHeight + (i % 2 ? 0.25f : -0.25f), kArchZ - 0.28f),
              i % 2 ? Color::Hex(0x22222A) : Color::Hex(0xF4F4F4));
    return m.Build();
}

void AddConfetti(engine::SceneObject& root, const engine::ParticleSystem::Settings& confetti,
                 std::vector<engine::ParticleSystem*>& out) {
    // Cannons on the ground by the arch, each tilted in toward the middle so the bursts cross above
    // the line, where the stopped camera sees them.
    struct Cannon {
        float x;
        Color color;
    };
    const Cannon cannons[4] = {{-kHalfWidth + 1.5f, Color::Hex(0xFF5C8A)},
                               {-6.f, Color::Hex(0xFFD23C)},
                               {6.f, Color::Hex(0x3CD2FF)},
                               {kHalfWidth - 1.5f, Color::Hex(0x5CE07A)}};
    const std::shared_ptr<engine::Material>* shapes[2] = {&EffectMaterials::Shard(),
                                                          &EffectMaterials::Diamond()};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* emitter = root.CreateChild("Confetti_" + std::to_string(i));
        emitter->transform().SetLocalPosition(Vector3(cannons[i].x, 0.4f, kArchZ + 1.f));
        // Particles leave along +z: point it up, leaning toward the middle and the camera.
        const float lean = cannons[i].x < 0.f ? 0.35f : -0.35f;
        emitter->transform().SetLocalRotation(
            engine::Mathf::LookRotation(Vector3(lean, 1.f, -0.25f), Vector3(0.f, 0.f, 1.f)));
        engine::ParticleSystem::Settings s = confetti;
        s.startColor = cannons[i].color;
        auto* system = emitter->AddComponent<engine::ParticleSystem>(std::move(s));
        system->SetMaterial(*shapes[i % 2]);
        out.push_back(system);
    }
}

}  // namespace

engine::Template<FinishPlatformController> FinishTemplate::Make() {
    const std::shared_ptr<engine::Mesh> line = LineMesh();
    std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> parts;
    for (std::string_view theme : kPlatformTypeNames) {
        const PlatformType type = *FromString<PlatformType>(theme);
        parts.emplace_back(std::string(theme), PartMesh(type));
    }
    const auto material = std::make_shared<engine::Material>();
    const engine::ParticleSystem::Settings confetti = Tunables::Load()->finishConfetti.settings();
    return engine::Template<FinishPlatformController>(
        "FinishPlatform", [line, parts, material, confetti](engine::SceneObject& root) {
            FinishPlatformController::Authored authored;
            engine::SceneObject* finishLine = root.CreateChild("FinishLine");
            finishLine->SetLayer(Layers::Finish);
            finishLine->AddComponent<engine::MeshFilter>(line);
            finishLine->AddComponent<engine::MeshRenderer>(material)->SetCastShadows(false);
            finishLine->AddComponent<engine::BoxCollider>(Vector3(kSize.x, 3.f, kLineDepth),
                                                          Vector3(0, 1.5f, kLineDepth * 0.5f));
            for (const auto& [name, mesh] : parts) {
                engine::SceneObject* part = root.CreateChild(name);
                part->AddComponent<engine::MeshFilter>(mesh);
                part->AddComponent<engine::MeshRenderer>(material);
                authored.platformsTrans.push_back(&part->transform());
            }
            AddConfetti(root, confetti, authored.confettiEffects);
            return root.AddComponent<FinishPlatformController>(std::move(authored));
        });
}

}  // namespace Tindrel
