#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"

// A fresh engine per test, stepped with a fixed frame time.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Clear();
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine_.reset();
        engine::SceneLoader::Clear();
    }
    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine_->Step(dt);
    }
    engine::Scene& scene() { return engine_->activeScene(); }

    std::unique_ptr<engine::Engine> engine_;
};

// Writes every hook it receives into a shared log, prefixed with its name.
class HookRecorder : public engine::Behaviour {
public:
    HookRecorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { log_->push_back(name_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string name_;
};
