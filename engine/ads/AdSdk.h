#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/AdWorker.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/ads/MainThreadExecutor.h"
#include "engine/core/EngineSystem.h"

namespace engine::ads {

// The advertising network. A real mobile network cannot exist here, so this one stands in and
// behaves like one: it initialises and loads on its own thread after a delay, fills a request or
// not, and calls every callback and event on that thread, never the main one. Whoever uses it hands
// each callback to ExecuteInUpdate, which runs it on the main thread when the network drains it
// (frame step 2: add the network to the engine after the UI's event system).
//
// Determinism. With settings.deterministicClock (headless and offscreen runs) every delay counts
// the engine's real-time clock, there the sum of the frame times, and the drain first blocks
// (bounded) until the thread has run every job due by that time, so the same frames see the same
// results in every run of a seed; the thread still does the work and still calls back from itself.
// That clock runs on while a full-screen advertisement holds game time, so the advertisement's own
// countdown and the network's answers keep coming. With the wall clock (a window) delays are real
// seconds and the drain never waits. Its draws (fill, show failure, products, revenue) come
// from its own generator seeded from settings.seed, never from the game's random stream.
//
// One network at a time; Current() is the live one.
class AdSdk : public EngineSystem {
public:
    // How long a drain waits for the network's thread before going on without it.
    static constexpr std::chrono::milliseconds kDrainBound{5000};

    explicit AdSdk(const AdSettings& settings);
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;
    ~AdSdk() override;

    static AdSdk* Current() { return current_; }
    const AdSettings& settings() const { return settings_; }

    // The iOS option that pauses the application while a full-screen advertisement shows. Kept for
    // the platform that has it; it changes nothing here.
    void SetiOSAppPauseOnBackground(bool pause) { iosPause_ = pause; }
    bool iOSAppPauseOnBackground() const { return iosPause_; }

    // Main thread. After the initialisation delay the callback comes once, on the network's thread.
    // A second call, once initialised, completes at once (on that thread too).
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return initialized_.load(); }

    // Any thread: runs the action on the main thread during a later frame.
    void ExecuteInUpdate(std::function<void()> action) { executor_.ExecuteInUpdate(std::move(action)); }
    // Actions handed over and waiting for the next drain.
    size_t PendingOnMainThread() const { return executor_.pending(); }

    // The full-screen advertisement on screen.
    AdOverlay& Overlay() { return overlay_; }
    const AdOverlay& Overlay() const { return overlay_; }

    // The network's clock in seconds: the engine's real-time clock or the wall clock, as the
    // settings say; never game time, which stands still under a full-screen advertisement. Main thread.
    double Now() const;
    std::thread::id mainThreadId() const { return mainThread_; }
    std::thread::id networkThreadId() const { return worker_.threadId(); }
    // Loads asked for since the network started, by kind (readiness queries that fail start one).
    int LoadsRequested(AdKind kind) const;

    // Frame step 2: lets due results arrive (deterministic clock), runs what was handed to the main thread,
    // updates the overlay's countdown.
    void BeginFrame() override;

    // For the advertisement classes, main thread.
    void Post(double delay, std::function<void()> job) { worker_.Post(Now() + delay, std::move(job)); }
    // A draw from 0 to 1 (1 excluded) of the network's own generator.
    double Draw();
    const std::string& PickProduct();
    void CountLoad(AdKind kind);

private:
    static inline AdSdk* current_ = nullptr;

    const AdSettings settings_;
    const std::thread::id mainThread_;
    std::mt19937_64 random_;
    std::atomic<bool> initialized_{false};
    bool initializing_ = false;
    bool iosPause_ = false;
    int loads_[4] = {};
    MainThreadExecutor executor_;
    AdOverlay overlay_;
    AdWorker worker_;  // last: its thread stops first, before anything it may call is gone
};

}  // namespace engine::ads
