/*
 * Keeps the renderer's entry in the active list in step with its state, and resolves on demand
 * which mesh, material and world box it stands for.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshRenderer::~MeshRenderer() { active_.Remove(this); }

void MeshRenderer::OnActivityChanged(bool active) { active_.Set(this, active); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_.reset();
}

Material& MeshRenderer::material() {
    // The copy is made once and then kept; SetSharedMaterial is what drops it and brings the
    // shared material back.
    if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *own_;
}

Mesh* MeshRenderer::mesh() const {
    // Components are never removed from an object, so the filter found once stays.
    if (!filter_) filter_ = sceneObject().GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform().position(), Vector3(0));
    return Bounds::Transformed(transform().localToWorldMatrix(), m->bounds().center, m->bounds().extents);
}

}  // namespace engine
