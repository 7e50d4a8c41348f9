#pragma once

// Exact sweeps of a sphere against a box, a hull and a sphere: the shapes colliders have. Bullet's
// general convex sweep (conservative advancement over GJK) costs several times more per shape.
// Internal to engine/physics.

#include <LinearMath/btTransform.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/HullShape.h"

namespace engine::SphereSweep {

// Within this gap at the start counts as overlapping, as in Bullet's own sweep.
constexpr btScalar kStartGap = 0.001f;

struct Hit {
    btScalar fraction;
    btVector3 point;   // on the struck shape
    btVector3 normal;  // from it toward the sphere
};

// First t in [0, 1] at which p + t d is within r of c; false when never, or when it starts there.
inline bool PointSphere(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    const btVector3 m = p - c;
    const btScalar a = d.length2(), b = m.dot(d), k = m.length2() - r * r;
    if (k <= 0 || b >= 0 || a <= 0) return false;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t <= 1;
}

// First t in [0, 1] at which p + t d is within r of the segment from e0 to e1 (a capsule).
inline bool PointCapsule(const btVector3& p, const btVector3& d, const btVector3& e0, const btVector3& e1,
                         btScalar r, btScalar& t) {
    btScalar best = 2, s;
    const btVector3 axis = e1 - e0, m = p - e0;
    const btScalar aa = axis.length2(), ad = axis.dot(d), am = axis.dot(m);
    const btScalar a = aa * d.length2() - ad * ad;
    const btScalar b = aa * m.dot(d) - am * ad;
    const btScalar k = aa * m.length2() - am * am - r * r * aa;
    if (a > 1e-12f && b < 0) {
        const btScalar disc = b * b - a * k;
        if (disc >= 0) {
            const btScalar tc = (-b - std::sqrt(disc)) / a;
            const btScalar along = am + tc * ad;
            if (tc >= 0 && along >= 0 && along <= aa) best = tc;
        }
    }
    if (PointSphere(p, d, e0, r, s)) best = std::min(best, s);
    if (PointSphere(p, d, e1, r, s)) best = std::min(best, s);
    if (best > 1) return false;
    t = best;
    return true;
}

// A sphere of radius r moving from `from` by `delta` against a box of half extents h at pose box.
inline bool AgainstBox(const btVector3& from, const btVector3& delta, btScalar r, const btVector3& h,
                       const btTransform& box, Hit& hit) {
    // In the box's frame the box is (-h .. h) and the sphere's centre moves from p along d.
    const btVector3 p = box.invXform(from);
    const btVector3 d = box.getBasis().transpose() * delta;
    btVector3 nearest(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                      std::clamp(p.z(), -h.z(), h.z()));
    if ((p - nearest).length2() <= (r + kStartGap) * (r + kStartGap)) return false;
    // Enter the box grown by r on every side (slabs).
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = -h[i] - r, hi = h[i] + r;
        if (std::fabs(d[i]) < 1e-12f) {
            if (p[i] < lo || p[i] > hi) return false;
            continue;
        }
        btScalar t0 = (lo - p[i]) / d[i], t1 = (hi - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Where it enters the grown box says whether it meets a face, or the rounded edge or corner.
    const btVector3 q = p + d * enter;
    unsigned below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        if (q[i] < -h[i]) below |= 1u << i;
        if (q[i] > h[i]) above |= 1u << i;
    }
    const unsigned outside = below | above;
    btScalar t = enter;
    if (std::popcount(outside) >= 2) {
        // The corner nearest the entry; the edges from it along each axis outside the box.
        btVector3 corner;
        for (int i = 0; i < 3; ++i) corner[i] = (below >> i & 1u) ? -h[i] : h[i];
        btScalar best = 2, s;
        for (int axis = 0; axis < 3; ++axis) {
            // An edge region has one axis inside: that edge only. A corner region tries all three.
            if (std::popcount(outside) == 2 && (outside >> axis & 1u)) continue;
            btVector3 other = corner;
            other[axis] = -corner[axis];
            if (PointCapsule(p, d, corner, other, r, s)) best = std::min(best, s);
        }
        if (best > 1) return false;
        t = best;
    }
    const btVector3 centre = p + d * t;
    nearest.setValue(std::clamp(centre.x(), -h.x(), h.x()), std::clamp(centre.y(), -h.y(), h.y()),
                     std::clamp(centre.z(), -h.z(), h.z()));
    const btVector3 out = centre - nearest;
    hit.fraction = t;
    hit.point = box(nearest);
    hit.normal = box.getBasis() * (out.fuzzyZero() ? btVector3(0, 0, 0) : out.normalized());
    return true;
}

// The point of the segment from a to b nearest to p.
inline btVector3 NearestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    const btScalar s = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
    return a + ab * s;
}

// Whether q, on the plane of the face, lies inside its polygon.
inline bool InsideFace(const HullShape& hull, const HullShape::Face& face, const btVector3& q) {
    const btVector3* v = hull.getUnscaledPoints();
    const std::vector<int>& loop = hull.loop();
    for (int i = 0; i < face.count; ++i) {
        const btVector3& a = v[loop[face.first + i]];
        const btVector3& b = v[loop[face.first + (i + 1) % face.count]];
        if (face.winding * (b - a).cross(q - a).dot(face.normal) < -1e-6f) return false;
    }
    return true;
}

// A sphere of radius r moving from `from` by `delta` against a hull with faces, at pose. The hull's
// surface is its points grown by its margin, so the sphere meets the points grown by r + margin:
// its faces pushed out (slabs), its edges as capsules and its corners as spheres.
inline bool AgainstHull(const btVector3& from, const btVector3& delta, btScalar r, const HullShape& hull,
                        const btTransform& pose, Hit& hit) {
    const btScalar grown = r + hull.getMargin();
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * delta;
    const btVector3* v = hull.getUnscaledPoints();
    const auto& faces = hull.faces();
    const auto& edges = hull.edges();

    // Starting within reach: the exact distance only matters when no face plane keeps it away.
    btScalar farthest = -BT_LARGE_FLOAT;
    for (const HullShape::Face& f : faces) farthest = std::max(farthest, f.normal.dot(p) - f.offset);
    if (farthest <= grown + kStartGap) {
        if (farthest <= 0) return false;
        btScalar nearest2 = BT_LARGE_FLOAT;
        for (const HullShape::Face& f : faces) {
            const btScalar above = f.normal.dot(p) - f.offset;
            if (above > 0 && InsideFace(hull, f, p - f.normal * above))
                nearest2 = std::min(nearest2, above * above);
        }
        for (const auto& [a, b] : edges)
            nearest2 = std::min(nearest2, (p - NearestOnSegment(p, v[a], v[b])).length2());
        if (nearest2 <= (grown + kStartGap) * (grown + kStartGap)) return false;
    }

    // Into the hull with its faces pushed out by `grown` (Cyrus-Beck clipping).
    btScalar enter = 0, leave = 1;
    const HullShape::Face* entered = nullptr;
    for (const HullShape::Face& f : faces) {
        const btScalar above = f.normal.dot(p) - f.offset - grown;
        const btScalar rate = f.normal.dot(d);
        if (std::fabs(rate) < 1e-12f) {
            if (above > 0) return false;
            continue;
        }
        const btScalar t = -above / rate;
        if (rate < 0) {
            if (t > enter) {
                enter = t;
                entered = &f;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return false;
    }
    btScalar t = enter;
    btVector3 centre = p + d * t, onHull;
    if (entered && InsideFace(hull, *entered, centre - entered->normal * grown)) {
        onHull = centre - entered->normal * grown;
    } else {
        // It reached the pushed-out faces beside a face: it meets an edge or a corner instead.
        btScalar best = 2, s;
        for (const auto& [a, b] : edges)
            if (PointCapsule(p, d, v[a], v[b], grown, s)) best = std::min(best, s);
        if (best > 1) return false;
        t = best;
        centre = p + d * t;
        onHull = v[edges[0].first];
        btScalar nearest2 = BT_LARGE_FLOAT;
        for (const auto& [a, b] : edges) {
            const btVector3 q = NearestOnSegment(centre, v[a], v[b]);
            if ((centre - q).length2() < nearest2) {
                nearest2 = (centre - q).length2();
                onHull = q;
            }
        }
    }
    const btVector3 out = (centre - onHull).fuzzyZero() ? btVector3(0, 0, 0) : (centre - onHull).normalized();
    hit.fraction = t;
    hit.point = pose(onHull + out * hull.getMargin());
    hit.normal = pose.getBasis() * out;
    return true;
}

// A sphere of radius r moving from `from` by `delta` against a sphere of radius rb around c.
inline bool AgainstSphere(const btVector3& from, const btVector3& delta, btScalar r, const btVector3& c,
                          btScalar rb, Hit& hit) {
    if ((from - c).length2() <= (r + rb + kStartGap) * (r + rb + kStartGap)) return false;
    btScalar t;
    if (!PointSphere(from, delta, c, r + rb, t)) return false;
    const btVector3 normal = (from + delta * t - c).normalized();
    hit.fraction = t;
    hit.point = c + normal * rb;
    hit.normal = normal;
    return true;
}

}  // namespace engine::SphereSweep
