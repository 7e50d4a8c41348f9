#include <glm/geometric.hpp>

#include "src/combat/TankFixture.h"

namespace Tindrel {
namespace {

using engine::Input;
using engine::Key;
using engine::Vector2;

class JoystickControllerTest : public TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        BuildScene();
        Step(1, kDt);
        ViewManager::Instance->OnShowView(ViewType::INGAME_VIEW);
        Step(1, kDt);  // the joysticks' first frame
    }
    static Vector2 Handle(const JoystickController* stick) { return stick->HandleRect()->anchoredPosition(); }
    static void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
};

TEST_F(JoystickControllerTest, TwoFingersHoldTheTwoJoysticksAtOnce) {
    ASSERT_TRUE(Hud()->sceneObject().activeInHierarchy());
    Input::PointerDown(1, StickPoint(HullStick(), Vector2(0.3f, 0.4f)));
    Input::PointerDown(2, StickPoint(TurretStick(), Vector2(-0.8f, 0.6f)));
    Step(1, kDt);
    EXPECT_EQ(events_.pressTarget(1), HullStick());
    EXPECT_EQ(events_.pressTarget(2), TurretStick());
    ExpectNear(HullStick()->InputDirection(), Vector2(0.6f, 0.8f));
    ExpectNear(TurretStick()->InputDirection(), Vector2(-0.8f, 0.6f));

    // Each finger drags its own joystick, also beyond the base.
    Input::PointerMove(1, StickPoint(HullStick(), Vector2(-3.f, 0.f)));
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), Vector2(-1.f, 0.f));
    ExpectNear(TurretStick()->InputDirection(), Vector2(-0.8f, 0.6f));

    // Lifting one finger releases only its joystick.
    Input::PointerUp(1, StickPoint(HullStick(), Vector2(-3.f, 0.f)));
    Step(1, kDt);
    EXPECT_EQ(HullStick()->InputDirection(), Vector2(0.f));
    EXPECT_EQ(Handle(HullStick()), Vector2(0.f));
    ExpectNear(TurretStick()->InputDirection(), Vector2(-0.8f, 0.6f));
    Input::PointerUp(2, StickPoint(TurretStick(), Vector2(-0.8f, 0.6f)));
    Step(1, kDt);
    EXPECT_EQ(TurretStick()->InputDirection(), Vector2(0.f));
}

// A press at a point of the base (in half base sizes from its pivot): where the handle goes and
// the direction it gives. The base's local point is divided by its size and kept within length 1,
// and the handle sits at that times half the size; the direction carries no distance.
struct DragCase {
    const char* name;
    Vector2 press;
    Vector2 handle;
    Vector2 direction;
};

TEST_F(JoystickControllerTest, ThePressPutsTheHandleAndGivesOnlyADirection) {
    const float h = HalfStickSize(HullStick()).x;
    const DragCase cases[] = {
        {"on the pivot: the same as a release", Vector2(0.f), Vector2(0.f), Vector2(0.f)},
        {"slight push", Vector2(0.1f, 0.f), Vector2(0.05f * h, 0.f), Vector2(1.f, 0.f)},
        {"full push", Vector2(0.9f, 0.f), Vector2(0.45f * h, 0.f), Vector2(1.f, 0.f)},
        {"diagonal", Vector2(-0.6f, -0.8f), Vector2(-0.3f * h, -0.4f * h), Vector2(-0.6f, -0.8f)},
        {"far beyond the base stays on the unit circle", Vector2(3.f, 4.f), Vector2(0.6f * h, 0.8f * h),
         Vector2(0.6f, 0.8f)},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A press starts on the base; the drag takes the finger to the point.
        Input::PointerDown(5, StickPoint(HullStick(), Vector2(0.2f, 0.2f)));
        Step(1, kDt);
        Input::PointerMove(5, StickPoint(HullStick(), c.press));
        Step(1, kDt);
        ExpectNear(Handle(HullStick()), c.handle, 1e-2f);
        ExpectNear(HullStick()->InputDirection(), c.direction);
        Input::PointerUp(5, StickPoint(HullStick(), c.press));
        Step(1, kDt);
        EXPECT_EQ(HullStick()->InputDirection(), Vector2(0.f));
    }
}

TEST_F(JoystickControllerTest, KeysAndControllerSticksDriveTheJoysticksUnlessAFingerHoldsThem) {
    // A side key alone leans forward on the hull, which turns only toward forward pushes; the
    // turret takes it flat.
    Input::KeyEvent(Key::D, true);
    Input::KeyEvent(Key::J, true);
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), glm::normalize(Vector2(1.f, 0.5f)));
    ExpectNear(TurretStick()->InputDirection(), Vector2(-1.f, 0.f));
    Input::KeyEvent(Key::D, false);
    Input::KeyEvent(Key::J, false);
    Step(1, kDt);

    Input::KeyEvent(Key::W, true);
    Input::KeyEvent(Key::D, true);
    Input::KeyEvent(Key::J, true);
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), glm::normalize(Vector2(1.f, 1.f)));
    ExpectNear(TurretStick()->InputDirection(), Vector2(-1.f, 0.f));
    // Keys take the handle to the ring's inner edge, never over it.
    for (const JoystickController* stick : {HullStick(), TurretStick()}) {
        const float ring = 0.5f * stick->ContainerRect()->sizeDelta().x;
        const float knob = 0.5f * stick->HandleRect()->sizeDelta().x;
        EXPECT_NEAR(glm::length(Handle(stick)) + knob, ring, 0.5f);
    }

    // The arrows are the hull's too; opposite keys cancel.
    Input::KeyEvent(Key::Left, true);
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), Vector2(0.f, 1.f));

    // A finger on the hull's joystick wins over the keys while it holds it.
    Input::PointerDown(1, StickPoint(HullStick(), Vector2(0.f, -0.5f)));
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), Vector2(0.f, -1.f));
    Input::PointerUp(1, StickPoint(HullStick(), Vector2(0.f, -0.5f)));
    Step(2, kDt);
    ExpectNear(HullStick()->InputDirection(), Vector2(0.f, 1.f));

    for (Key k : {Key::W, Key::D, Key::J, Key::Left}) Input::KeyEvent(k, false);
    Step(1, kDt);
    EXPECT_EQ(HullStick()->InputDirection(), Vector2(0.f));
    EXPECT_EQ(Handle(HullStick()), Vector2(0.f));
    EXPECT_EQ(TurretStick()->InputDirection(), Vector2(0.f));

    // A controller: the left stick steers the hull, the right one the turret.
    Input::SetSticks(Vector2(0.3f, 0.f), Vector2(0.f, -0.7f));
    Step(1, kDt);
    ExpectNear(HullStick()->InputDirection(), Vector2(1.f, 0.f));
    ExpectNear(TurretStick()->InputDirection(), Vector2(0.f, -1.f));
    Input::SetSticks(Vector2(0.f), Vector2(0.f));
    Step(1, kDt);
    EXPECT_EQ(HullStick()->InputDirection(), Vector2(0.f));
    EXPECT_EQ(TurretStick()->InputDirection(), Vector2(0.f));
}

}  // namespace
}  // namespace Tindrel
