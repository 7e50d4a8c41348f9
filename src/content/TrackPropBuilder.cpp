#include "src/content/TrackPropBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace Tindrel {

TrackPropBuilder& TrackPropBuilder::Add(std::shared_ptr<engine::Mesh> shape, const engine::Vector3& position,
                                        const engine::Color& color, const engine::Vector3& eulerDegrees,
                                        const engine::Vector3& scale) {
    const engine::Matrix4 transform = glm::translate(engine::Matrix4(1.f), position) *
                                      glm::mat4_cast(engine::Mathf::Euler(eulerDegrees)) *
                                      glm::scale(engine::Matrix4(1.f), scale);
    parts_.push_back({shape.get(), transform, color});
    shapes_.push_back(std::move(shape));
    return *this;
}

std::shared_ptr<engine::Mesh> TrackPropBuilder::Build() const { return engine::MeshBuilder::Merge(parts_); }

}  // namespace Tindrel
