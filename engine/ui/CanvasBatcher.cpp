#include "engine/ui/CanvasBatcher.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace engine {

void CanvasBatcher::Build(const Canvas& canvas, UiMesh& mesh) {
    mesh.Clear();
    UiDrawContext context;
    context.pixelsPerUnit = canvas.scaleFactor();
    context.screenSpace = canvas.renderMode() == CanvasRenderMode::ScreenSpace;
    auto visit = [&](const SceneObject& object, const UiNodeState& state) {
        if (state.alpha <= 0.f) return;
        for (const auto& c : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            context.placement = state.placement;
            context.alpha = state.alpha;
            mesh.SetClip(state.clipped, state.clip);
            graphic->Populate(mesh, context);
        }
    };
    UiTree::ForEachInDrawOrder(canvas.sceneObject(), UiTree::Root(canvas), visit);
}

}  // namespace engine
