#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Counts the fixed steps the engine ran, so the expected motion follows them exactly.
struct StepCounter : EngineSystem {
    void FixedStep(float) override { ++steps; }
    int steps = 0;
};

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, ImpulseFlingsADynamicBodyUpAndAwayButNotAKinematicOne) {
    constexpr float kMass = 2.f;
    constexpr int kFrames = 25;
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        SceneObject* o = Box(kinematic ? "kinematic" : "dynamic", Vector3(0, 5, 0));
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(kMass);
        body->SetKinematic(true);
        // Moved as a kinematic body, then released: it starts from where it was moved to.
        o->transform().SetPosition(Vector3(1, 5, 0));
        Step();
        body->SetKinematic(kinematic);
        const Vector3 center = o->GetComponent<BoxCollider>()->bounds().center;
        body->AddForceAtPosition(Vector3(0, 10, 4), center, ForceMode::Impulse);
        body->AddTorque(Vector3(5, 0, 0), ForceMode::Impulse);
        StepCounter counter;
        engine_->AddSystem(&counter);
        Step(kFrames);
        engine_->RemoveSystem(&counter);
        const int n = counter.steps;
        ASSERT_GE(n, kFrames - 1);

        const Vector3 p = o->transform().position();
        if (kinematic) {
            EXPECT_EQ(p, Vector3(1, 5, 0));
            EXPECT_EQ(body->velocity(), Vector3(0));
            continue;
        }
        // Semi-implicit Euler, as Bullet steps: v += g dt, then x += v dt.
        const float dt = kFixedStep, t = n * dt, g = -9.81f;
        const Vector3 v0 = Vector3(0, 10, 4) / kMass;
        EXPECT_NEAR(p.x, 1.f, 1e-4f);
        EXPECT_NEAR(p.y, 5.f + v0.y * t + g * dt * dt * n * (n + 1) / 2, 1e-3f);
        EXPECT_NEAR(p.z, v0.z * t, 1e-3f);
        EXPECT_NEAR(body->velocity().y, v0.y + g * t, 1e-3f);
        // A unit cube's inertia is m/6; angular drag 0.05 decays the spin a little.
        EXPECT_NEAR(body->angularVelocity().x, 5.f / (kMass / 6.f) * std::exp(-0.05f * t), 1e-2f);
        SceneObject::Destroy(o);
        Step();
    }
}

// Contacts past the world's pools of manifolds and pair algorithms come from the heap and still hold:
// every ball of a field larger than the pools comes to rest on the floor instead of falling through.
TEST_F(RigidbodyTest, MoreContactsThanThePoolsHoldAllStop) {
    constexpr int kSide = 20;  // 400 balls, each touching only the floor
    constexpr float kRadius = 0.5f;
    Box("floor", Vector3(0, -0.5f, 0), Vector3(2.f * kSide * 2.f, 1.f, 2.f * kSide * 2.f));
    std::vector<SceneObject*> balls;
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z) {
            SceneObject* o = Ball("ball", Vector3(x * 2.f - kSide, 1.f, z * 2.f - kSide), kRadius);
            o->AddComponent<Rigidbody>()->SetMass(1.f);
            balls.push_back(o);
        }
    Step(100);
    for (const SceneObject* o : balls) ASSERT_NEAR(o->transform().position().y, kRadius, 0.05f);
}

}  // namespace
