#include "src/combat/CrosshairController.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "src/combat/CombatFixture.h"

namespace Tindrel {
namespace {

using engine::Vector2;
using engine::Vector3;

// The crosshair as the player sees it: projected through the rig's camera onto a 1920 x 1080 screen.
class CrosshairControllerTest : public CombatFixture {
protected:
    static Vector2 OnScreen(const Vector3& world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    // A point of the crosshair's canvas, in canvas units, in the world.
    Vector3 CanvasPoint(Vector2 canvasUnits) const {
        return Canvas().TransformPoint(Vector3(canvasUnits, 0.f));
    }
    const engine::Transform& Canvas() const { return tank_->Crosshair()->sceneObject().transform(); }
    Vector2 ArrowOnScreen(const char* name) const {
        const auto* arrow =
            tank_->Crosshair()->sceneObject().FindInTree(name)->GetComponent<engine::RectTransform>();
        return OnScreen(CanvasPoint(arrow->ComputePlacement().ToRoot(Vector2(0.f))));
    }
    float ArrowGap() const { return glm::distance(ArrowOnScreen("LeftArrow"), ArrowOnScreen("RightArrow")); }
    static float ScreenHeight() { return float(engine::Screen::height()); }
};

TEST_F(CrosshairControllerTest, SitsOnScreenBeforeALockedTargetFacingTheCameraWithArrowsWideEnoughToRead) {
    struct Case {
        const char* name;
        float x, ahead;
    };
    const Case cases[] = {{"ahead", 0.f, 12.f}, {"ahead left", -6.f, 10.f}, {"ahead right", 7.f, 11.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartCombatRun();
        TowerController* tower = PlaceTower(c.x, tank_->transform().position().z + c.ahead);
        // The stick swings the turret until its line of fire crosses the tower; released, the turret
        // locks on within a frame. Look before the shots knock the tower down.
        constexpr int kFinger = 5;
        const Vector2 toward = 0.8f * glm::normalize(Vector2(c.x, c.ahead));
        engine::Input::PointerDown(kFinger, StickPoint(TurretStick(), toward));
        StepUntil([&] { return tank_->Crosshair()->CanvasZ() < tank_->CurrentRange(); }, 120);
        Step(30, kDt);
        engine::Input::PointerUp(kFinger, StickPoint(TurretStick(), toward));
        Step(2, kDt);
        ASSERT_TRUE(tower->sceneObject().activeSelf());
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Vector3 centre = Canvas().position();
        const Vector3 seen = camera->WorldToViewportPoint(centre);
        EXPECT_GT(seen.z, 0.f);
        EXPECT_GT(seen.x, 0.f);
        EXPECT_LT(seen.x, 1.f);
        EXPECT_GT(seen.y, 0.f);
        EXPECT_LT(seen.y, 1.f);

        // On the line from the turret to the target, short of the target.
        const Vector2 from = OnScreen(tank_->TurretTrans()->position());
        const Vector2 to = OnScreen(tower->CenterPosition());
        const Vector2 at = OnScreen(centre);
        const Vector2 line = glm::normalize(to - from);
        const Vector2 off = at - from;
        EXPECT_LT(std::abs(off.x * line.y - off.y * line.x), 0.03f * ScreenHeight());
        EXPECT_GT(glm::dot(off, line), 0.f);
        EXPECT_LT(glm::dot(off, line), glm::distance(from, to));

        // Seen from its face, not edge-on: its x and y turn counterclockwise on screen, and the view
        // meets its plane at more than 15 degrees.
        const Vector2 xAxis = OnScreen(CanvasPoint(Vector2(1.f, 0.f))) - at;
        const Vector2 yAxis = OnScreen(CanvasPoint(Vector2(0.f, 1.f))) - at;
        EXPECT_GT(xAxis.x * yAxis.y - xAxis.y * yAxis.x, 0.f);
        const Vector3 view = glm::normalize(centre - camera->transform().position());
        EXPECT_GT(glm::dot(Canvas().forward(), view), 0.26f);

        // The arrows stand either side of the centre, far enough apart to read from the camera.
        EXPECT_GT(ArrowGap(), 0.06f * ScreenHeight());
        const Vector2 left = ArrowOnScreen("LeftArrow") - at;
        const Vector2 right = ArrowOnScreen("RightArrow") - at;
        EXPECT_LT(glm::dot(left, right), 0.f);
        EXPECT_NEAR(glm::length(left), glm::length(right), 0.2f * glm::length(right));
    }
}

TEST_F(CrosshairControllerTest, ArrowsSpreadOnScreenAsTheShotsWiden) {
    StartCombatRun();
    SetBulletsPerMinute(1800);  // faster than the spread recovers
    Block("Target", Layers::Enemy, 0.f, tank_->transform().position().z + 12.f, Vector3(4.f, 4.f, 1.f));
    Step(1, kDt);
    const float narrowest = ArrowGap();
    const float widest = 3.f * tank_->CurrentCharParams().AccuracyAmount();
    ASSERT_GT(widest, tank_->MinAccuracy());
    for (int i = 0; i < 120 && tank_->AccuracyTemp() < widest; ++i) Step(1, kDt);
    ASSERT_EQ(tank_->AccuracyTemp(), widest);
    // The gap grows with the spread, on screen as on the canvas (the tank has come closer meanwhile).
    EXPECT_GT(ArrowGap(), 0.8f * narrowest * widest / tank_->MinAccuracy());
}

}  // namespace
}  // namespace Tindrel
