#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveList.h"

namespace engine {

class Material;

// A ribbon through the recent positions of its object, drawn facing the camera. A point is kept for
// `time` seconds; the newest end has the start width and colour, the oldest the end ones.
class TrailRenderer : public Behaviour {
public:
    static constexpr int kMaxPoints = 128;

    struct Point {
        Vector3 position{0};
        float time = 0;  // engine time it was laid
    };

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    // A new point is laid once the object moved this far from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    // While off, no points are laid; the old ones still fade out.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }

    // Forgets every point (a pooled bullet reused elsewhere must not draw a streak across the map).
    void Clear() { points_.clear(); }
    // Laid points, oldest first; while emitting the ribbon also reaches the object's current position.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    static const std::vector<TrailRenderer*>& active() { return active_.items(); }

    void OnEnable() override;
    void OnDisable() override;
    // After the movers of the frame (and the camera follow has no effect on it).
    void LateUpdate() override;

    // The point buffer is sized while the object is built, not when a pooled clone first wakes.
    TrailRenderer() { points_.reserve(kMaxPoints); }
    ~TrailRenderer() override;

private:
    static inline ActiveList<TrailRenderer> active_;

    std::vector<Point> points_;
    std::shared_ptr<Material> material_;
    float time_ = 0.5f;
    float startWidth_ = 0.3f, endWidth_ = 0;
    Color startColor_ = Color::White(), endColor_ = Color::White().WithAlpha(0);
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
};

}  // namespace engine
