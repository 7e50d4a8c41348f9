#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class MeshFilter;

// Draws the mesh of the object's MeshFilter with a material, while enabled and active.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial) : shared_(std::move(sharedMaterial)) {}
    ~MeshRenderer() override;

    // The material shared with other renderers; changing it changes all of them.
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Drops this renderer's own copy, if it made one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first access, so changing it
    // (a hit flash) leaves the others alone. It no longer batches with them.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // What is drawn: the own copy, else the shared material; null draws the default white.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

    // The mesh from the object's MeshFilter (null without one).
    Mesh* mesh() const;
    // World box around the mesh; a point at the object's position without a mesh.
    Bounds bounds() const;

    // Active, enabled renderers, in the order they became so.
    static const std::vector<MeshRenderer*>& active() { return active_.items(); }

protected:
    void OnActivityChanged(bool active) override;

private:
    static inline ActiveList<MeshRenderer> active_;

    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
    mutable MeshFilter* filter_ = nullptr;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
