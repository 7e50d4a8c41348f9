#include "engine/ads/AdSdk.h"

#include <array>

#include "engine/core/Time.h"

namespace engine::ads {

namespace {

// What the network advertises: made up, so nothing real is promoted.
constexpr std::array<const char*, 8> kProducts{
    "Glimmerfizz Soda", "Pocket Castles",    "Snugbox Mattress", "Orbit Oats",
    "Lumen Lamps",      "Quillfeather Pens", "Tidewater Tours",  "Bramble Bikes",
};

// Mixed into the run's seed so the network's draws do not echo the game's.
constexpr uint64_t kSeedMix = 0x9e3779b97f4a7c15ULL;

}  // namespace

AdSdk::AdSdk(const AdSettings& settings)
    : settings_(settings),
      mainThread_(std::this_thread::get_id()),
      random_(settings.seed ^ kSeedMix),
      overlay_(*this),
      worker_(settings.deterministicClock) {
    current_ = this;
}

AdSdk::~AdSdk() {
    if (current_ == this) current_ = nullptr;
}

double AdSdk::Now() const {
    return settings_.deterministicClock ? Time::realtimeAsDouble() : worker_.RealNow();
}

void AdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Once initialised, or already on the way, a new call only waits for the same completion.
    const double delay = initialized_.load() ? 0.0 : settings_.initDelay;
    const bool first = !initializing_ && !initialized_.load();
    initializing_ = true;
    Post(delay, [this, first, onComplete = std::move(onComplete)] {
        if (first) initialized_.store(true);
        if (onComplete) onComplete(InitializationStatus{});
    });
}

int AdSdk::LoadsRequested(AdKind kind) const { return loads_[static_cast<int>(kind)]; }

void AdSdk::CountLoad(AdKind kind) { ++loads_[static_cast<int>(kind)]; }

double AdSdk::Draw() {
    // 53 random bits: a uniform double in [0, 1), the same on every platform.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

const std::string& AdSdk::PickProduct() {
    static const std::array<std::string, kProducts.size()> names = [] {
        std::array<std::string, kProducts.size()> n;
        for (size_t i = 0; i < n.size(); ++i) n[i] = kProducts[i];
        return n;
    }();
    return names[static_cast<size_t>(random_() % names.size())];
}

void AdSdk::BeginFrame() {
#ifdef __EMSCRIPTEN__
    // No thread of its own there: the network's jobs run here, on the wall clock too.
    worker_.RunDueBy(Now(), kDrainBound);
#else
    if (settings_.deterministicClock) worker_.RunDueBy(Now(), kDrainBound);
#endif
    executor_.Drain();
    overlay_.Tick();
}

}  // namespace engine::ads
