#pragma once

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <utility>
#include <vector>

class btConvexHullComputer;

namespace engine {

// A convex hull whose points can be replaced in place, so bodies holding the shape stay valid when
// its collider refits it. It also keeps the hull's faces and edges, for exact sphere sweeps.
// Internal to engine/physics.
class HullShape : public btConvexHullShape {
public:
    struct Face {
        btVector3 normal;  // outward, unit
        btScalar offset;   // normal . x == offset on the face
        int first;         // its corners: loop()[first .. first + count)
        int count;
        btScalar winding;  // +1 or -1: which way the corner loop turns about the normal
    };

    // The computed hull (Bullet adds the margin back around it).
    void SetHull(const btConvexHullComputer& hull);
    // Bare points, when no hull could be computed: no faces then.
    void SetPoints(const btAlignedObjectArray<btVector3>& points);

    const std::vector<Face>& faces() const { return faces_; }
    const std::vector<int>& loop() const { return loop_; }
    const std::vector<std::pair<int, int>>& edges() const { return edges_; }

private:
    std::vector<Face> faces_;
    std::vector<int> loop_;
    std::vector<std::pair<int, int>> edges_;
};

}  // namespace engine
