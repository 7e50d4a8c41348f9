#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineFixture.h"

// An engine with an audio engine as one of its systems, stepped at a fixed 60 frames a second.
class AudioFixture : public EngineFixture {
protected:
    explicit AudioFixture(engine::AudioEngine::Backend backend = engine::AudioEngine::Backend::Null)
        : backend_(backend) {}
    void SetUp() override {
        EngineFixture::SetUp();
        audio_ = std::make_unique<engine::AudioEngine>(backend_);
        engine_->AddSystem(audio_.get());
    }
    void TearDown() override {
        engine_->RemoveSystem(audio_.get());
        audio_.reset();
        EngineFixture::TearDown();
    }

    engine::AudioSource* NewSource(const std::string& name = "Speaker") {
        return scene().CreateObject(name)->AddComponent<engine::AudioSource>();
    }
    // A quiet mono ramp of the given length, so every sample differs from its neighbours.
    static std::shared_ptr<engine::AudioClip> Clip(double seconds, const std::string& name = "clip") {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i % 2000);
        return engine::AudioClip::FromSamples(name, std::move(samples), 44100, 1);
    }

    engine::AudioEngine::Backend backend_;
    std::unique_ptr<engine::AudioEngine> audio_;
};
