#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;  // of the box around it
};

const Shape kShapes[] = {
    {"box", [] { return MeshBuilder::Box(Vector3(2, 3, 4)); }, {2, 3, 4}},
    {"cylinder", [] { return MeshBuilder::Cylinder(1, 2, 16); }, {2, 2, 2}},
    {"cone", [] { return MeshBuilder::Cone(1.5f, 0, 3, 8); }, {3, 3, 3}},
    {"wedge", [] { return MeshBuilder::Wedge(Vector3(2, 1, 3)); }, {2, 1, 3}},
    {"sphere", [] { return MeshBuilder::Sphere(1.5f, 2); }, {3, 3, 3}},
};

}  // namespace

// Closed convex shapes: every face's normal is its winding's normal and points away from the inside,
// so back-face culling and lighting both see the outside.
TEST(MeshBuilderTest, ClosedShapesFaceOutwardWithTheirWindingAndFitTheirSize) {
    for (const Shape& shape : kShapes) {
        const auto mesh = shape.make();
        std::string error;
        ASSERT_TRUE(mesh->Validate(error)) << shape.name << ": " << error;
        ASSERT_GT(mesh->triangleCount(), 0u) << shape.name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        // The mean of the corners lies inside a convex shape.
        Vector3 inside(0);
        for (const Vector3& p : v) inside += p / float(v.size());
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            const Vector3 winding = glm::normalize(glm::cross(b - a, c - a));
            const Vector3 centroid = (a + b + c) / 3.f;
            EXPECT_GT(glm::dot(winding, n[t[i]]), 0.999f) << shape.name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(winding, centroid - inside), 0.f)
                << shape.name << " triangle " << i / 3 << " faces in";
        }
        // Flat: the three corners of a triangle share its normal.
        for (size_t i = 0; i < t.size(); i += 3) EXPECT_EQ(n[t[i]], n[t[i + 2]]) << shape.name;
        const Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, shape.size.x, 0.1f) << shape.name;
        EXPECT_NEAR(size.y, shape.size.y, 0.1f) << shape.name;
        EXPECT_NEAR(size.z, shape.size.z, 0.1f) << shape.name;
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.f, 0.1f) << shape.name;
    }
}

TEST(MeshBuilderTest, PlaneFacesUpInCells) {
    const auto plane = MeshBuilder::Plane(Vector2(4, 6), 3, Color(0, 1, 0));
    EXPECT_EQ(plane->triangleCount(), 18u);
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
    EXPECT_EQ(plane->bounds().size(), Vector3(4, 0, 6));
    for (const Color& c : plane->colors()) EXPECT_EQ(c, Color(0, 1, 0));
}

TEST(MeshBuilderTest, MergeMovesTintsAndKeepsEveryPart) {
    const auto body = MeshBuilder::Box(Vector3(2), Color(1, 0.5f, 0.5f));
    const auto top = MeshBuilder::Cylinder(0.5f, 1, 6);
    const Matrix4 lift = glm::translate(Matrix4(1.f), Vector3(0, 1.5f, 0));
    // A quarter turn about z and a stretch: the normals must follow the inverse transpose.
    const Matrix4 turn =
        glm::scale(glm::rotate(Matrix4(1.f), glm::radians(90.f), Vector3(0, 0, 1)), Vector3(1, 3, 1));
    const auto merged = MeshBuilder::Merge({{body.get(), Matrix4(1.f), Color(1, 1, 1)},
                                            {top.get(), lift, Color(0, 0, 1)},
                                            {body.get(), turn, Color(1, 1, 1)}});
    std::string error;
    ASSERT_TRUE(merged->Validate(error)) << error;
    EXPECT_EQ(merged->vertexCount(), 2 * body->vertexCount() + top->vertexCount());
    EXPECT_EQ(merged->triangleCount(), 2 * body->triangleCount() + top->triangleCount());
    EXPECT_EQ(merged->colors()[0], Color(1, 0.5f, 0.5f));
    EXPECT_EQ(merged->colors()[body->vertexCount()], Color(0, 0, 1));
    // Lifted cylinder top at 2, the turned and stretched box reaches 3 along x.
    EXPECT_NEAR(merged->bounds().max().y, 2.f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max().x, 3.f, 1e-5f);
    const size_t third = body->vertexCount() + top->vertexCount();
    for (size_t i = 0; i < body->vertexCount(); ++i) {
        const Vector3 expected =
            glm::normalize(glm::transpose(glm::inverse(glm::mat3(turn))) * body->normals()[i]);
        EXPECT_NEAR(glm::length(merged->normals()[third + i] - expected), 0.f, 1e-5f);
    }
}

TEST(MeshBuilderTest, ValidateNamesBrokenMeshes) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 3});
    std::string error;
    EXPECT_FALSE(m.Validate(error));
    EXPECT_NE(error.find("index"), std::string::npos);
    m.SetTriangles({0, 1, 2});
    m.SetColors({Color::White()});
    EXPECT_FALSE(m.Validate(error));
    m.SetColors({});
    EXPECT_TRUE(m.Validate(error));
}
