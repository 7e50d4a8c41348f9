#pragma once

#include <memory>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/TempFolder.h"
#include "src/content/ServicesHubTemplate.h"
#include "src/services/ServicesManager.h"

// A fresh engine with the silent audio backend, a settings store in a temporary folder and, on
// request, the game's real hub with its authored clips and roster.
class HubFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        store_ = std::make_unique<engine::SettingsStore>(folder_.File("settings.db"));
        engine::SettingsStore::SetCurrent(store_.get());
    }
    void TearDown() override {
        AudioFixture::TearDown();
        engine::SettingsStore::SetCurrent(nullptr);
        store_.reset();
    }

    // The template is made once for the whole test program: it loads every clip.
    static const engine::Template<Tindrel::ServicesManager>& HubTemplate() {
        static const engine::Template<Tindrel::ServicesManager> hub = Tindrel::MakeServicesHubTemplate();
        return hub;
    }
    Tindrel::ServicesManager* SpawnHub() { return engine::Instantiate(HubTemplate()); }

    // Steps whole frames until `seconds` of game time have passed.
    void StepFor(float seconds, float dt = 1.f / 60.f) {
        for (float t = 0; t < seconds; t += dt) Step(1, dt);
    }
    static engine::AudioSource* SoundSource(Tindrel::ServicesManager* hub) {
        return hub->sceneObject().FindInTree("SoundSource")->GetComponent<engine::AudioSource>();
    }
    static engine::AudioSource* MusicSource(Tindrel::ServicesManager* hub) {
        return hub->sceneObject().FindInTree("MusicSource")->GetComponent<engine::AudioSource>();
    }

    TempFolder folder_;
    std::unique_ptr<engine::SettingsStore> store_;
};
