#include "src/content/CharacterTemplates.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/CharacterIconPainter.h"
#include "src/content/TankModelBuilder.h"

namespace Tindrel {

namespace {

struct Look {
    std::shared_ptr<engine::Mesh> head;
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Material> material;
};

// A child with a mesh and its renderer, both handed back for the controller's wiring.
engine::SceneObject* AddMeshObject(engine::SceneObject& parent, const char* name,
                                   const std::shared_ptr<engine::Mesh>& mesh,
                                   const std::shared_ptr<engine::Material>& material,
                                   engine::MeshFilter*& filter, engine::MeshRenderer*& renderer) {
    engine::SceneObject* object = parent.CreateChild(name);
    filter = object->AddComponent<engine::MeshFilter>(mesh);
    renderer = object->AddComponent<engine::MeshRenderer>(material);
    return object;
}

engine::Template<CharacterInforController> MakeTemplate(const CharacterDesign& design) {
    // The colours are in the vertices; the material stays white so that tints multiply onto them.
    const Look look{TankModelBuilder::Head(design), TankModelBuilder::Body(design),
                    std::make_shared<engine::Material>(engine::Color::White())};
    CharacterInforController::Authored authored;
    authored.characterName = design.CharacterName();
    authored.priceToUnlock = design.PriceToUnlock();
    authored.priceToUpgradeOneLevel = design.PriceToUpgradeOneLevel();
    authored.lockedColor = design.LockedColor();
    authored.unlockedColor = design.UnlockedColor();
    authored.icon = CharacterIconPainter::Paint(*look.body, *look.head, TankModelBuilder::kRoofHeight,
                                                look.material->color());
    return engine::Template<CharacterInforController>(
        design.CharacterName(), [look, authored](engine::SceneObject& root) {
            CharacterInforController::Authored wired = authored;
            engine::SceneObject* body = AddMeshObject(root, "Body", look.body, look.material,
                                                      wired.bodyMeshFilter, wired.bodyMeshRenderer);
            engine::SceneObject* head = AddMeshObject(*body, "Head", look.head, look.material,
                                                      wired.headMeshFilter, wired.headMeshRenderer);
            head->transform().SetLocalPosition(engine::Vector3(0, TankModelBuilder::kRoofHeight, 0));
            return root.AddComponent<CharacterInforController>(std::move(wired));
        });
}

}  // namespace

std::vector<engine::Template<CharacterInforController>> MakeCharacterTemplates(
    const CharacterRoster& roster) {
    std::vector<engine::Template<CharacterInforController>> templates;
    templates.reserve(roster.Characters().size());
    for (const CharacterDesign& design : roster.Characters()) templates.push_back(MakeTemplate(design));
    return templates;
}

std::vector<engine::Template<CharacterInforController>> MakeCharacterTemplates() {
    return MakeCharacterTemplates(*CharacterRoster::Load());
}

}  // namespace Tindrel
