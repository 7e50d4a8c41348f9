#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Tindrel {

// The endless floor under a standing tank (the home screen's showcase and the character showroom):
// a row of segments 10 apart, front (highest z) first, that moves backward and brings its rear
// segment to the front once it has fallen far enough behind.
class ScrollingFloor {
public:
    static constexpr float kSpeed = 10.f;
    static constexpr float kSegmentLength = 10.f;
    // A rear segment at or behind this world z goes to the front.
    static constexpr float kRearLimit = -50.f;

    ScrollingFloor() = delete;

    // One frame of the scroll: the row moves deltaTime * kSpeed along -z, then the rear segment is
    // recycled if it is at the limit. A row without segments only moves.
    static void Scroll(engine::Transform& platformTrans, float deltaTime);
};

}  // namespace Tindrel
