#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

TrailRenderer::~TrailRenderer() { active_.Remove(this); }

void TrailRenderer::OnEnable() {
    points_.reserve(kMaxPoints);
    active_.Add(this);
}

void TrailRenderer::OnDisable() { active_.Remove(this); }

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time >= time_) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting_) return;
    const Vector3 here = transform().position();
    if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance_) return;
    if (points_.size() >= static_cast<size_t>(kMaxPoints)) points_.erase(points_.begin());
    points_.push_back({here, now});
}

}  // namespace engine
