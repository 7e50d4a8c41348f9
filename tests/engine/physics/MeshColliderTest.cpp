#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace {

using engine::MeshCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

class MeshColliderTest : public PhysicsFixture {
protected:
    // A hull of the points, scaled, in place of the one before; returns where a sphere dropped from
    // above first meets it.
    float Top(const std::vector<Vector3>& points, float scale) {
        const float x = 0.f;
        engine::SceneObject* o = scene().CreateObject("hull");
        o->AddComponent<MeshCollider>(std::span<const Vector3>(points));
        o->transform().SetLocalScale(Vector3(scale));
        o->transform().SetPosition(Vector3(x, 0, 0));
        RaycastHit hit;
        EXPECT_TRUE(Physics::SphereCast(Vector3(x + 0.1f, 20, 0.05f), 0.1f, Vector3(0, -1, 0), hit));
        o->SetActive(false);
        return hit.point.y;
    }
};

// Objects of one mesh at one scale share the hull worked out for the first, and stay the same shape
// when many other hulls were made in between; another scale or other points give their own.
TEST_F(MeshColliderTest, HullsOfTheSamePointsAreTheSameShape) {
    const std::vector<Vector3> wedge = {Vector3(-1, 0, -1), Vector3(1, 0, -1),    Vector3(-1, 0, 1),
                                        Vector3(1, 0, 1),   Vector3(0, 1.5f, -1), Vector3(0, 1.5f, 1)};
    const float first = Top(wedge, 1.f);
    EXPECT_GT(first, 1.3f);
    EXPECT_LT(first, 1.5f);
    EXPECT_EQ(Top(wedge, 1.f), first);
    EXPECT_GT(Top(wedge, 2.f), first + 1.f);
    for (int i = 1; i <= 40; ++i) {
        std::vector<Vector3> other = wedge;
        for (Vector3& p : other) p.y *= 1.f + 0.01f * float(i);
        const float top = Top(other, 1.f);
        EXPECT_GT(top, first) << i;
    }
    EXPECT_EQ(Top(wedge, 1.f), first);
}

}  // namespace
