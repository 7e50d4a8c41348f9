#include "src/content/BoosterTemplate.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/BoosterLook.h"
#include "src/content/TrackPropBuilder.h"
#include "src/model/EnumText.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

const Color kBase = Color::Hex(0x2B3242);
const Color kBaseRim = Color::Hex(0x4A5468);

std::shared_ptr<engine::Mesh> CrystalMesh(const Color& color) {
    // A double cone standing on its tip over a dark plinth: tall enough to read from the camera.
    const auto lighten = [](float c) { return c + (1.f - c) * 0.45f; };
    const Color light(lighten(color.r), lighten(color.g), lighten(color.b));
    return TrackPropBuilder()
        .Add(MeshBuilder::Cylinder(0.55f, 0.12f, 8), Vector3(0.f, 0.06f, 0.f), kBase)
        .Add(MeshBuilder::Cylinder(0.42f, 0.06f, 8), Vector3(0.f, 0.15f, 0.f), kBaseRim)
        .Add(MeshBuilder::Cone(0.38f, 0.f, 0.5f, 6),
             Vector3(0.f, BoosterTemplate::kCrystalHeight + 0.25f, 0.f), light)
        .Add(MeshBuilder::Cone(0.38f, 0.f, 0.5f, 6),
             Vector3(0.f, BoosterTemplate::kCrystalHeight - 0.25f, 0.f), color, Vector3(180.f, 0.f, 0.f))
        .Build();
}

}  // namespace

engine::Template<BoosterController> BoosterTemplate::Make(BoosterType boosterType) {
    const std::shared_ptr<engine::Mesh> mesh = CrystalMesh(BoosterLook::ColorOf(boosterType));
    const auto material = std::make_shared<engine::Material>();
    const std::string name(ToString(boosterType));
    return engine::Template<BoosterController>(
        name, [mesh, material, boosterType](engine::SceneObject& root) {
            root.SetLayer(Layers::Item);
            engine::SceneObject* crystal = root.CreateChild("Crystal");
            crystal->SetLayer(Layers::Item);
            crystal->AddComponent<engine::MeshFilter>(mesh);
            crystal->AddComponent<engine::MeshRenderer>(material);
            BoosterController::Authored authored;
            authored.boosterType = boosterType;
            authored.playerLaerMask = Layers::Mask(Layers::Player);
            const BoosterLook::Label label = BoosterLook::AddLabel(root, boosterType, kLabelHeight);
            authored.boostAmountText = label.amount;
            authored.labelTrans = label.canvas;
            return root.AddComponent<BoosterController>(authored);
        });
}

std::vector<engine::Template<BoosterController>> BoosterTemplate::MakeAll() {
    std::vector<engine::Template<BoosterController>> all;
    for (std::string_view name : kBoosterTypeNames) all.push_back(Make(*FromString<BoosterType>(name)));
    return all;
}

}  // namespace Tindrel
