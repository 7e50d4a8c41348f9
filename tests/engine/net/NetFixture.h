#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

// A fresh engine per test with the HTTP client as its system. Frames are stepped faster than real
// time, so StepUntil lets the network catch up between frames (bounded), and a test never depends on
// how fast the machine is.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        client_ = std::make_unique<engine::HttpClient>();
        engine_->AddSystem(client_.get());
    }
    void TearDown() override {
        engine_->RemoveSystem(client_.get());
        client_.reset();
        engine_.reset();
    }

    // One frame of 1/60 s, after waiting up to 20 ms for the network.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            client_->WaitForActivity(20);
            engine_->Step(1.f / 60.f);
        }
    }
    // Steps until the condition holds, for at most maxFrames; answers whether it held.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HttpClient> client_;
};
