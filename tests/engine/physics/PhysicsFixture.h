#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

// A fresh engine with a physics world per test, stepped one fixed step (0.02 s) per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kFixedStep = 0.02f;

    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        world_ = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSystem(world_.get());
    }
    void TearDown() override {
        world_.reset();
        engine_.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kFixedStep);
    }
    engine::Scene& scene() { return engine_->activeScene(); }

    // Colliders are made at the origin and then moved, so every query also checks that colliders
    // follow their transforms without a step in between.
    engine::SceneObject* Box(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& size = engine::Vector3(1.f), int layer = 0,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = parent ? parent->CreateChild(name) : scene().CreateObject(name);
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>(size);
        o->transform().SetPosition(position);
        return o;
    }
    engine::SceneObject* Ball(const std::string& name, const engine::Vector3& position, float radius,
                              int layer = 0) {
        engine::SceneObject* o = scene().CreateObject(name);
        o->SetLayer(layer);
        o->AddComponent<engine::SphereCollider>(radius);
        o->transform().SetPosition(position);
        return o;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PhysicsWorld> world_;
};
