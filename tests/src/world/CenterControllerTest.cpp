#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/CenterController.h"
#include "src/world/TrackFixture.h"

namespace Tindrel {
namespace {

class CenterControllerTest : public TrackFixture {
protected:
    CenterController* AddCenter() {
        engine::SceneObject* o = scene().CreateObject("Center");
        o->transform().SetPosition(engine::Vector3(1.f, 0.f, 5.f));
        o->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(engine::Vector3(1.f)));
        renderer_ = o->AddComponent<engine::MeshRenderer>(center_);
        return o->AddComponent<CenterController>(CenterController::Authored{renderer_, center_, fade_});
    }
    std::shared_ptr<engine::Material> center_ =
        std::make_shared<engine::Material>(engine::Color(0.f, 1.f, 0.f));
    std::shared_ptr<engine::Material> fade_ =
        std::make_shared<engine::Material>(engine::Color(1.f, 0.5f, 0.f, 0.3f));
    engine::MeshRenderer* renderer_ = nullptr;
};

TEST_F(CenterControllerTest, InsideMeansNearBothPointsHalfAUnitAlongTheFacing) {
    CenterController* center = AddCenter();
    EXPECT_TRUE(center->IsInside(engine::Vector3(1.f, 0.f, 5.f)));
    EXPECT_TRUE(center->IsInside(engine::Vector3(1.f, 0.f, 4.5f)));  // 1 from the far point
    EXPECT_FALSE(center->IsInside(engine::Vector3(1.f, 0.f, 6.6f)));
    EXPECT_FALSE(center->IsInside(engine::Vector3(1.95f, 0.f, 5.f)));
}

TEST_F(CenterControllerTest, FadingOutSwellsThenPutsEverythingBackAndHidesTheRenderer) {
    CenterController* center = AddCenter();
    Step();
    center->ScaleAndFadeOut();
    EXPECT_EQ(renderer_->sharedMaterial(), fade_);
    Step(9);  // 0.15 s: half way
    EXPECT_NEAR(center->transform().localScale().x, 1.5f, 0.06f);
    EXPECT_NEAR(fade_->color().a, 0.5f, 0.06f);
    Step(12);
    EXPECT_FALSE(renderer_->enabled());
    EXPECT_FLOAT_EQ(center->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(fade_->color().a, 1.f);

    center->SetEnabled(false);
    EXPECT_EQ(renderer_->sharedMaterial(), center_);
    EXPECT_TRUE(renderer_->enabled());
}

}  // namespace
}  // namespace Tindrel
