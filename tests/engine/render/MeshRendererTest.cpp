/*
 * Builds small scenes in a bare engine, with no renderer added, and checks what a mesh renderer
 * answers about itself: its world bounds, which material it would draw with, and whether it is in
 * the static list of active renderers. Add gives an object its mesh first and then the renderer,
 * and the engine owns the scene, so the raw pointers it returns are good only while that engine
 * lives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(); }
    MeshRenderer* Add(const char* name, std::shared_ptr<Material> material) {
        SceneObject* o = engine_->activeScene().CreateObject(name);
        o->AddComponent<MeshFilter>(MeshBuilder::Box(Vector3(2, 1, 4)));
        return o->AddComponent<MeshRenderer>(std::move(material));
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransformAndItsParents) {
    MeshRenderer* r = Add("Box", nullptr);
    SceneObject* parent = engine_->activeScene().CreateObject("Parent");
    parent->transform().SetPosition(Vector3(10, 0, 0));
    r->sceneObject().SetParent(parent, false);
    r->transform().SetLocalPosition(Vector3(0, 5, 0));
    r->transform().SetLocalRotation(Mathf::Euler(0, 90, 0));  // the 4 long side now along x
    r->transform().SetLocalScale(Vector3(1, 2, 1));
    // The 2 x 1 x 4 box becomes 2 x 2 x 4 under the scale, and the quarter turn about y swaps x
    // and z to give 4 x 2 x 2. The centre is the parent's (10, 0, 0) plus the local (0, 5, 0).
    const Bounds b = r->bounds();
    EXPECT_NEAR(glm::length(b.center - Vector3(10, 5, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(b.size() - Vector3(4, 2, 2)), 0.f, 1e-4f);
}

TEST_F(MeshRendererTest, MaterialIsAPerObjectCopyMadeOnFirstAccess) {
    auto shared = std::make_shared<Material>(Color(1, 0, 0));
    MeshRenderer* a = Add("A", shared);
    MeshRenderer* b = Add("B", shared);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawnMaterial(), shared.get());

    Material& own = a->material();
    own.SetColor(Color(0, 1, 0));
    EXPECT_EQ(&a->material(), &own) << "the copy is made once";
    EXPECT_EQ(a->drawnMaterial(), &own);
    EXPECT_NE(own.id(), shared->id());
    EXPECT_EQ(shared->color(), Color(1, 0, 0));
    EXPECT_EQ(b->drawnMaterial(), shared.get());

    shared->SetColor(Color(0, 0, 1));
    EXPECT_EQ(b->drawnMaterial()->color(), Color(0, 0, 1)) << "the shared one still reaches the others";
    // Setting a shared material also drops the object's own copy.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->hasOwnMaterial());
}

TEST_F(MeshRendererTest, ActiveListFollowsEnableActiveAndDestroy) {
    MeshRenderer* a = Add("A", nullptr);
    MeshRenderer* b = Add("B", nullptr);
    EXPECT_EQ(MeshRenderer::active(), (std::vector<MeshRenderer*>{a, b}));
    a->SetEnabled(false);
    b->sceneObject().SetActive(false);
    EXPECT_TRUE(MeshRenderer::active().empty());
    // Enabled again first, so the list must empty through Destroy; b is still inactive.
    a->SetEnabled(true);
    SceneObject::Destroy(&a->sceneObject());
    EXPECT_TRUE(MeshRenderer::active().empty());
}
