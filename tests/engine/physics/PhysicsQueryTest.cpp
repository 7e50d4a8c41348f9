#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kWall = 9;
constexpr int kEnemy = 10;
constexpr int kItem = 11;
constexpr float kTol = 2e-3f;

std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->sceneObject().name() : ""; }

std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->sceneObject().name());
    return names;
}

using PhysicsQueryTest = PhysicsFixture;

TEST_F(PhysicsQueryTest, BoxCastDownARowStopsAtTheNearestBoxOnTheMask) {
    // Unit cubes along +z, front faces at z = 3.5, 7.5, 11.5; the cast box is 0.5 deep.
    SceneObject* root = scene().CreateObject("row");
    Box("wall", Vector3(0, 0, 4), Vector3(1), kWall, root);
    Box("enemy", Vector3(0, 0, 8), Vector3(1), kEnemy, root);
    Box("item", Vector3(0, 0, 12), Vector3(1), kItem, root);
    struct Case {
        LayerMask mask;
        float maxDistance;
        std::string expected;
        float distance;
    };
    const Case cases[] = {
        {Physics::AllLayers, Physics::Infinity, "wall", 3.25f},
        {LayerMask::Of({kEnemy, kItem}), Physics::Infinity, "enemy", 7.25f},
        {LayerMask::Of({kItem}), 100.f, "item", 11.25f},
        {LayerMask::Of({kItem}), 11.f, "", 0.f},
        {LayerMask::Of({LayerMask::DefaultLayer}), Physics::Infinity, "", 0.f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::BoxCast(Vector3(0, 0.1f, 0), Vector3(0.25f), Vector3(0, 0, 2), hit,
                                            Quaternion(1, 0, 0, 0), c.maxDistance, c.mask);
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(found, !c.expected.empty());
        EXPECT_EQ(NameOf(hit), c.expected);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        EXPECT_NEAR(hit.point.z, c.distance + 0.25f, kTol) << "on the struck face";
        EXPECT_LE(std::fabs(hit.point.x), 0.25f + kTol);
        EXPECT_LE(std::fabs(hit.point.y - 0.1f), 0.25f + kTol);
        EXPECT_NEAR(hit.normal.z, -1.f, kTol);
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
        EXPECT_EQ(hit.root(), &root->transform());
    }
}

TEST_F(PhysicsQueryTest, SphereCastFindsAColliderBehindACloserOneOnlyWhenTheMaskHasIt) {
    Box("ignored", Vector3(0, 0, 2), Vector3(4, 4, 0.5f), LayerMask::IgnoreRaycastLayer);
    Box("wall", Vector3(0, 0, 5), Vector3(4, 4, 1), kWall);
    Ball("enemy", Vector3(0, 0, 10), 1.f, kEnemy);
    struct Case {
        LayerMask mask;
        std::string expected;
        float distance;
    };
    const Case cases[] = {
        {LayerMask::Of({kEnemy}), "enemy", 8.5f},     {LayerMask::Of({kWall, kEnemy}), "wall", 4.f},
        {Physics::DefaultRaycastLayers, "wall", 4.f}, {Physics::AllLayers, "ignored", 1.25f},
        {LayerMask::Of({kWall}), "wall", 4.f},        {LayerMask::Of({kItem}), "", 0.f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit, 50.f, c.mask);
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(found, !c.expected.empty());
        EXPECT_EQ(NameOf(hit), c.expected);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, kTol);
        }
    }
}

TEST_F(PhysicsQueryTest, ShapeStartingInsideAColliderPassesThroughToTheNextOne) {
    Box("room", Vector3(0), Vector3(10));
    Box("target", Vector3(0, 0, 20), Vector3(2));
    for (const bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "box");
        RaycastHit hit;
        const bool found = sphere ? Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit)
                                  : Physics::BoxCast(Vector3(0), Vector3(0.5f), Vector3(0, 0, 1), hit);
        ASSERT_TRUE(found);
        EXPECT_EQ(NameOf(hit), "target");
        EXPECT_NEAR(hit.distance, 18.5f, kTol);
        // Backwards there is nothing but the collider it starts in.
        EXPECT_FALSE(sphere ? Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, -1), hit)
                            : Physics::BoxCast(Vector3(0), Vector3(0.5f), Vector3(0, 0, -1), hit));
        EXPECT_FALSE(hit.collider);
    }
}

TEST_F(PhysicsQueryTest, DisabledColliderOrInactiveObjectIsNeverFound) {
    enum class Off { Collider, Object, Parent };
    for (const Off off : {Off::Collider, Off::Object, Off::Parent}) {
        SCOPED_TRACE(static_cast<int>(off));
        SceneObject* parent = scene().CreateObject("parent");
        SceneObject* target = Box("target", Vector3(0, 0, 5), Vector3(1), 0, parent);
        auto* collider = target->GetComponent<BoxCollider>();
        auto found = [&] {
            RaycastHit hit;
            std::array<Collider*, 4> buffer{};
            const Vector3 at = target->transform().position();
            const bool box = Physics::BoxCast(Vector3(0), Vector3(0.25f), Vector3(0, 0, 1), hit);
            const bool sphere = Physics::SphereCast(Vector3(0), 0.25f, Vector3(0, 0, 1), hit);
            const size_t overlapBox = Physics::OverlapBoxNonAlloc(at, Vector3(0.25f), buffer);
            const size_t overlapSphere = Physics::OverlapSphereNonAlloc(at, 0.25f, buffer);
            return std::array<bool, 4>{box, sphere, overlapBox == 1, overlapSphere == 1};
        };
        ASSERT_EQ(found(), (std::array<bool, 4>{true, true, true, true}));

        if (off == Off::Collider) collider->SetEnabled(false);
        if (off == Off::Object) target->SetActive(false);
        if (off == Off::Parent) parent->SetActive(false);
        EXPECT_EQ(found(), (std::array<bool, 4>{false, false, false, false}));
        Step();
        EXPECT_EQ(found(), (std::array<bool, 4>{false, false, false, false}));

        // Moved while off, it is back where its transform now is.
        target->transform().SetPosition(Vector3(0, 0, 9));
        collider->SetEnabled(true);
        target->SetActive(true);
        parent->SetActive(true);
        EXPECT_EQ(found(), (std::array<bool, 4>{true, true, true, true}));
        RaycastHit hit;
        Physics::BoxCast(Vector3(0), Vector3(0.25f), Vector3(0, 0, 1), hit);
        EXPECT_NEAR(hit.distance, 8.25f, kTol);
        SceneObject::Destroy(parent);
        Step();
    }
}

TEST_F(PhysicsQueryTest, OrientedOverlapBoxFindsWhatAnAxisAlignedOneMisses) {
    const Quaternion turn = Mathf::Euler(0, 45, 0);
    Box("diagonal", turn * Vector3(3, 0, 0), Vector3(0.5f));
    Box("onAxis", Vector3(3.5f, 0, 0), Vector3(0.5f));
    Box("beside", turn * Vector3(3, 0, 0) + Vector3(0, 0.2f, 0), Vector3(0.5f));
    const Vector3 half(4, 0.5f, 0.5f);

    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0), half)), (std::vector<std::string>{"onAxis"}));
    const std::vector<Collider*> turned = Physics::OverlapBox(Vector3(0), half, turn);
    EXPECT_EQ(Names(turned), (std::vector<std::string>{"diagonal", "beside"})) << "oldest first";

    // The buffer form gives the same, cut to the buffer's size.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0), half, one, turn), 1u);
    EXPECT_EQ(one[0], turned[0]);
}

// A sphere and a box swept at a box, a hull and a sphere collider. Expected figures come from the
// geometry; a cast box's corners and edges are rounded by the shape margin, so where one of them
// leads it reaches (h - m) * sqrt(k) + m ahead of its centre instead of h * sqrt(k).
TEST_F(PhysicsQueryTest, SweepsAtEachColliderShapeHitWhereTheGeometrySays) {
    constexpr int kHull = kEnemy;
    constexpr int kBall = kItem;
    constexpr float m = 0.01f;  // margin of every cast box here
    const float r2 = std::sqrt(2.f), r3 = std::sqrt(3.f);
    Box("box", Vector3(0, 0, 10), Vector3(2), kWall);
    Box("ghost", Vector3(0, 0, 5), Vector3(1), LayerMask::IgnoreRaycastLayer);
    Ball("ball", Vector3(0, 10, 0), 1.f, kBall);
    // An octahedron of radius 1 around (10, 0, 0).
    const Vector3 hullCentre(10, 0, 0);
    const std::vector<Vector3> octahedron = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                             Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    SceneObject* hull = scene().CreateObject("hull");
    hull->SetLayer(kHull);
    hull->AddComponent<MeshCollider>(std::span<const Vector3>(octahedron));
    hull->transform().SetPosition(hullCentre);
    // Its face facing -x -y -z: centroid at distance 1/sqrt(3) from the centre.
    const Vector3 n = -Vector3(1.f) / r3;
    const Vector3 faceCentroid = hullCentre - Vector3(1.f / 3.f);
    const Vector3 offFace = hullCentre + n * 5.f;
    // From inside the hull toward the ball.
    const Vector3 toBall = glm::normalize(Vector3(-1, 1, 0));
    const float hullToBall = 10.f * r2;
    const Vector3 ballNormal = -toBall;
    const Vector3 ballPoint = Vector3(0, 10, 0) + ballNormal;
    const Quaternion turnY = glm::angleAxis(glm::radians(45.f), Vector3(0, 1, 0));

    enum class Shape { Sphere, Box };
    struct Case {
        const char* what;
        Shape shape;
        float size;  // radius, or half extent
        Vector3 origin;
        Vector3 direction;
        Quaternion orientation;
        float maxDistance;
        LayerMask mask;
        std::string expected;
        float distance;
        Vector3 point;
        Vector3 normal;
        bool pointAnywhereOnFace;  // face against face: any point of the contact face will do
    };
    const Quaternion id(1, 0, 0, 0);
    const float inf = Physics::Infinity;
    const LayerMask def = Physics::DefaultRaycastLayers;
    const Case cases[] = {
        {"sphere at box face", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 0, 1), id, inf, def, "box", 8.5f,
         Vector3(0, 0, 9), Vector3(0, 0, -1), false},
        {"sphere at box edge", Shape::Sphere, 0.5f, Vector3(1.4f, 0, 0), Vector3(0, 0, 3), id, inf, def,
         "box", 8.7f, Vector3(1, 0, 9), Vector3(0.8f, 0, -0.6f), false},
        {"sphere beside box", Shape::Sphere, 0.5f, Vector3(1.6f, 0, 0), Vector3(0, 0, 1), id, inf, def, "", 0,
         Vector3(0), Vector3(0), false},
        {"sphere short of box", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 0, 1), id, 8.4f, def, "", 0,
         Vector3(0), Vector3(0), false},
        {"sphere just reaching box", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 0, 1), id, 8.6f, def, "box",
         8.5f, Vector3(0, 0, 9), Vector3(0, 0, -1), false},
        {"sphere, ignored layer in the mask", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 0, 1), id, inf,
         Physics::AllLayers, "ghost", 4.f, Vector3(0, 0, 4.5f), Vector3(0, 0, -1), false},
        {"sphere, box off the mask", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 0, 1), id, inf,
         LayerMask::Of({kHull, kBall}), "", 0, Vector3(0), Vector3(0), false},
        {"sphere starting in box, ghost behind", Shape::Sphere, 0.5f, Vector3(0, 0, 10), Vector3(0, 0, -1),
         id, inf, Physics::AllLayers, "ghost", 4.f, Vector3(0, 0, 5.5f), Vector3(0, 0, 1), false},
        {"sphere starting in box, nothing behind", Shape::Sphere, 0.5f, Vector3(0, 0, 10), Vector3(0, 0, -1),
         id, inf, def, "", 0, Vector3(0), Vector3(0), false},
        {"sphere at hull face", Shape::Sphere, 0.5f, offFace, -n, id, inf, def, "hull", 5.f - 1.f / r3 - 0.5f,
         faceCentroid, n, false},
        {"sphere at ball", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 1, 0), id, inf, def, "ball", 8.5f,
         Vector3(0, 9, 0), Vector3(0, -1, 0), false},
        {"sphere grazing ball", Shape::Sphere, 0.5f, Vector3(0.9f, 0, 0), Vector3(0, 1, 0), id, inf, def,
         "ball", 8.8f, Vector3(0.6f, 9.2f, 0), Vector3(0.6f, -0.8f, 0), false},
        {"sphere passing ball", Shape::Sphere, 0.5f, Vector3(1.6f, 0, 0), Vector3(0, 1, 0), id, inf, def, "",
         0, Vector3(0), Vector3(0), false},
        {"sphere starting in hull, at ball", Shape::Sphere, 0.5f, hullCentre, toBall, id, inf, def, "ball",
         hullToBall - 1.5f, ballPoint, ballNormal, false},
        {"sphere, ball off the mask", Shape::Sphere, 0.5f, Vector3(0), Vector3(0, 1, 0), id, inf,
         LayerMask::Of({kWall}), "", 0, Vector3(0), Vector3(0), false},
        {"box at box face", Shape::Box, 0.5f, Vector3(0), Vector3(0, 0, 1), id, inf, def, "box", 8.5f,
         Vector3(0, 0, 9), Vector3(0, 0, -1), true},
        {"turned box, edge first at box face", Shape::Box, 0.5f, Vector3(0), Vector3(0, 0, 1), turnY, inf,
         def, "box", 9.f - ((0.5f - m) * r2 + m), Vector3(0, 0, 9), Vector3(0, 0, -1), true},
        {"box corner first at hull face", Shape::Box, 0.5f, offFace, -n, id, inf, def, "hull",
         5.f - 1.f / r3 - ((0.5f - m) * r3 + m), faceCentroid, n, false},
        {"box at ball", Shape::Box, 0.5f, Vector3(0), Vector3(0, 1, 0), id, inf, def, "ball", 8.5f,
         Vector3(0, 9, 0), Vector3(0, -1, 0), false},
        {"box starting in hull, edge first at ball", Shape::Box, 0.25f, hullCentre, toBall, id, inf, def,
         "ball", hullToBall - 1.f - ((0.25f - m) * r2 + m), ballPoint, ballNormal, false},
        {"box, hull off the mask", Shape::Box, 0.5f, offFace, -n, id, inf, LayerMask::Of({kWall, kBall}), "",
         0, Vector3(0), Vector3(0), false},
        {"sphere, zero direction", Shape::Sphere, 0.5f, Vector3(0, 0, 8), Vector3(0), id, inf, def, "", 0,
         Vector3(0), Vector3(0), false},
        {"sphere, zero length", Shape::Sphere, 0.5f, Vector3(0, 0, 8.4f), Vector3(0, 0, 1), id, 0.f, def, "",
         0, Vector3(0), Vector3(0), false},
        {"box, zero direction", Shape::Box, 0.5f, Vector3(0, 0, 8), Vector3(0), id, inf, def, "", 0,
         Vector3(0), Vector3(0), false},
        {"box, zero length", Shape::Box, 0.5f, Vector3(0, 0, 8.4f), Vector3(0, 0, 1), id, 0.f, def, "", 0,
         Vector3(0), Vector3(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        hit.distance = -1.f;  // a miss must clear what was there
        const bool found =
            c.shape == Shape::Sphere
                ? Physics::SphereCast(c.origin, c.size, c.direction, hit, c.maxDistance, c.mask)
                : Physics::BoxCast(c.origin, Vector3(c.size), c.direction, hit, c.orientation, c.maxDistance,
                                   c.mask);
        ASSERT_EQ(found, !c.expected.empty());
        EXPECT_EQ(NameOf(hit), c.expected);
        if (!found) {
            EXPECT_EQ(hit.distance, 0.f);
            continue;
        }
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        if (c.pointAnywhereOnFace) {
            EXPECT_NEAR(glm::dot(hit.point - c.point, c.normal), 0.f, kTol);
        } else {
            EXPECT_NEAR(glm::distance(hit.point, c.point), 0.f, kTol)
                << hit.point.x << " " << hit.point.y << " " << hit.point.z;
        }
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.f, kTol)
            << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    }
}

}  // namespace
