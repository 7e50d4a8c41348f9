#pragma once

#include "engine/ads/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

// What the screen-drawing tools share: an advertising network that fills at once, so the end screen
// offers its double-coin advertisement, and frames stepped with time for the local service between them.
namespace screentools {

constexpr float kDt = 1.f / 60.f;

inline engine::ads::AdSettings AdsThatFillAtOnce() {
    engine::ads::AdSettings settings;
    settings.initDelay = 0.1;
    settings.latency = 0.1;
    settings.fillRate = 1;
    return settings;
}

// Steps `frames` frames of kDt; before each, waits up to `serviceMs` for an answer in flight.
inline void StepWithService(engine::Engine& engine, int frames, int serviceMs) {
    for (int i = 0; i < frames; ++i) {
        if (engine::HttpClient* http = engine::HttpClient::Current()) http->WaitForActivity(serviceMs);
        engine.Step(kDt);
    }
}

}  // namespace screentools
