#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "src/app/GameSystems.h"
#include "src/content/Scenes.h"
#include "src/model/LevelList.h"
#include "src/run/IngameManager.h"

namespace {

using namespace Tindrel;

// The level whose record asks for the most content per run: platforms times what each may carry.
int BusiestLevel() {
    int best = 1;
    float bestScore = -1;
    for (const LevelConfiguration& l : LevelList::Load()->Levels()) {
        const float perPlatform = l.ObstacleFrequency() * float(l.MaxObstacleAmountPerPlatform() - 1) +
                                  l.CoinItemFrequency() * float(l.MaxCoinItemAmount() - 1) +
                                  l.TowerFrequency() + l.EnemyFrequency() + l.MagnetItemFrequency() +
                                  l.ShieldItemFrequency();
        const float score = perPlatform * float(l.MaxPlatformAmount() - 1);
        if (score > bestScore) {
            bestScore = score;
            best = l.MinLevel();
        }
    }
    return best;
}

// The simulated frame of a run, headless, with the pilot driving: one benchmark iteration is one
// frame. Runs that end are replaced by a fresh run of the same level (the scene load is not timed).
// After the first 600 frames every frame's cost and allocations are recorded. Level 0 is the busiest.
void RunFrames(benchmark::State& state, int wantedLevel) {
    namespace fs = std::filesystem;
    char dirTemplate[] = "/tmp/tindrel-bench-XXXXXX";
    const fs::path dir = mkdtemp(dirTemplate);
    {
        engine::Resources::SetAssetRoot(TINDREL_SOURCE_ASSETS);
        engine::SettingsStore store((dir / "settings.db").string());
        engine::SettingsStore::SetCurrent(&store);
        engine::Random::InitState(1);
        const int level = wantedLevel > 0 ? wantedLevel : BusiestLevel();

        engine::Engine engine;
        GameSystems systems(engine, false);
        RegisterScenes(IngameSceneSettings{level, true});
        engine.LoadSceneImmediate("Ingame");

        constexpr float kDt = 1.f / 60;
        constexpr int kWarmup = 600;
        auto runOver = [] {
            const IngameManager* m = IngameManager::Instance();
            return !m || m->IngameState() == IngameState::Ingame_GameOver ||
                   m->IngameState() == IngameState::Ingame_CompleteLevel;
        };
        auto stepOrRestart = [&] {
            if (runOver() && engine::Time::frameCount() > 2) engine.LoadSceneImmediate("Ingame");
            engine.Step(kDt);
        };
        for (int i = 0; i < kWarmup; ++i) stepOrRestart();

        std::vector<double> costs;
        costs.reserve(1 << 20);
        uint64_t frames = 0, allocations = 0, allocatingFrames = 0, restarts = 0;
        for (auto _ : state) {
            if (runOver()) {
                state.PauseTiming();
                engine.LoadSceneImmediate("Ingame");
                for (int i = 0; i < kWarmup; ++i) engine.Step(kDt);
                ++restarts;
                state.ResumeTiming();
            }
            const Tindrel::AllocationCounter::Scope scope;
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            const uint64_t allocated = scope.Allocations();
            allocations += allocated;
            allocatingFrames += allocated ? 1 : 0;
            ++frames;
            if (costs.size() < costs.capacity())
                costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        std::sort(costs.begin(), costs.end());
        auto at = [&costs](double q) {
            return costs.empty() ? 0.0 : costs[size_t(q * double(costs.size() - 1))];
        };
        state.counters["level"] = level;
        state.counters["medianUs"] = at(0.5);
        state.counters["p99Us"] = at(0.99);
        state.counters["maxUs"] = costs.empty() ? 0.0 : costs.back();
        state.counters["restarts"] = double(restarts);
        if (Tindrel::AllocationCounter::Enabled()) {
            state.counters["allocsPerFrame"] = frames ? double(allocations) / double(frames) : 0.0;
            // Few frames allocating many times is growth (a pool's new peak); many frames is steady churn.
            state.counters["allocations"] = double(allocations);
            state.counters["allocatingFrames"] = double(allocatingFrames);
        } else {
            state.SetLabel("allocations not counted in this build");
        }
        engine::SettingsStore::SetCurrent(nullptr);
    }
    fs::remove_all(dir);
}

void BM_BusyFrame(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_BusyFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The first level, as a new player meets it: the same figures for an ordinary run.
void BM_FirstLevelFrame(benchmark::State& state) { RunFrames(state, 1); }
BENCHMARK(BM_FirstLevelFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
