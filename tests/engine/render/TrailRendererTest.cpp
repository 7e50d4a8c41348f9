/*
 * Moves an object by hand in frames of 0.1 s and counts the points its trail holds. Points are
 * laid by distance and dropped by age, so each step of the test affects both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

TEST(TrailRendererTest, LaysPointsWhileMovingAndForgetsThemAfterItsTime) {
    Engine engine;
    SceneObject* o = engine.activeScene().CreateObject("Bullet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.5f);
    auto moveAndStep = [&](float z) {
        o->transform().SetPosition(Vector3(0, 0, z));
        engine.Step(0.1f);
    };
    moveAndStep(0);
    moveAndStep(0.2f);  // too close to the last point
    // 0.2 is short of the minimum distance of 0.5, so only the first point counts.
    EXPECT_EQ(trail->positionCount(), 1);
    moveAndStep(1);
    moveAndStep(2);
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->points().back().position, Vector3(0, 0, 2));

    trail->SetEmitting(false);
    moveAndStep(3);
    EXPECT_EQ(trail->positionCount(), 3) << "not emitting: nothing laid";
    // The newest point, laid at z = 2, is 0.6 s old after these frames, past the 0.5 s limit.
    for (int i = 0; i < 5; ++i) moveAndStep(4);
    EXPECT_EQ(trail->positionCount(), 0) << "older than its time";

    trail->SetEmitting(true);
    for (int i = 0; i < 200; ++i) moveAndStep(float(i));
    EXPECT_LE(trail->positionCount(), TrailRenderer::kMaxPoints);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}
