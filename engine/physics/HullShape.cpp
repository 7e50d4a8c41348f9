/*
 * Replaces the points of a Bullet hull in place and derives the face planes, corner loops and
 * edges that sphere sweeps use. SetHull goes through SetPoints first, which clears the old tables,
 * then fills them from the hull computer's linked edges. After SetPoints alone the tables stay
 * empty, and casts fall back to Bullet's general sweep.
 */
#include "engine/physics/HullShape.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace engine {

void HullShape::SetPoints(const btAlignedObjectArray<btVector3>& points) {
    m_unscaledPoints = points;
    faces_.clear();
    loop_.clear();
    edges_.clear();
    recalcLocalAabb();
}

void HullShape::SetHull(const btConvexHullComputer& hull) {
    SetPoints(hull.vertices);
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) centre += hull.vertices[i];
    // The average of the corners lies within the hull, so it can tell outward from inward for each
    // face.
    centre /= btScalar(hull.vertices.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        Face face{btVector3(0, 0, 0), 0, static_cast<int>(loop_.size()), 0, 1};
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = start;
        do {
            loop_.push_back(e->getSourceVertex());
            e = e->getNextEdgeOfFace();
        } while (e != start);
        face.count = static_cast<int>(loop_.size()) - face.first;
        // Newell's normal follows the loop's turn; the outward one points away from the centre.
        btVector3 newell(0, 0, 0), faceCentre(0, 0, 0);
        for (int i = 0; i < face.count; ++i) {
            const btVector3& a = hull.vertices[loop_[face.first + i]];
            const btVector3& b = hull.vertices[loop_[face.first + (i + 1) % face.count]];
            newell += a.cross(b);
            faceCentre += a;
        }
        // The sum's length is twice the face's area; a sliver gives no usable normal, so its
        // corners come off the loop too.
        if (newell.length2() < 1e-20f) {
            loop_.resize(face.first);
            continue;
        }
        face.normal = newell.normalized();
        if (face.normal.dot(faceCentre / btScalar(face.count) - centre) < 0) {
            face.normal = -face.normal;
            face.winding = -1;
        }
        face.offset = face.normal.dot(hull.vertices[loop_[face.first]]);
        // Rounding can leave corners slightly off one plane; the largest offset keeps them all on
        // or behind it.
        for (int i = 1; i < face.count; ++i)
            face.offset = std::max(face.offset, face.normal.dot(hull.vertices[loop_[face.first + i]]));
        faces_.push_back(face);
    }
    for (int i = 0; i < hull.edges.size(); ++i) {
        const int a = hull.edges[i].getSourceVertex(), b = hull.edges[i].getTargetVertex();
        // Each edge is stored once per direction: of 3 to 7 and 7 to 3, only (3, 7) is kept.
        if (a < b) edges_.emplace_back(a, b);
    }
}

}  // namespace engine
