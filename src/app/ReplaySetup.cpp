#include "src/app/ReplaySetup.h"

#include "engine/platform/BuildIdentity.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/SettingsStore.h"

namespace Tindrel {

ReplayHeader ReplaySetup::HeaderFor(const LaunchOptions& o, uint64_t seed, const engine::ads::AdSettings& ads,
                                    const engine::SettingsStore& store) {
    ReplayHeader h;
    h.buildId = engine::BuildIdentity::OfThisProgram();
    h.seed = seed;
    // As asked: the start scene is settled once the scenes exist, the same way when it plays again.
    h.scene = o.scene;
    if (!o.headless)
        h.loop = ReplayHeader::Loop::Window;
    else
        h.loop = o.scene == "Ingame" || o.autoplay ? ReplayHeader::Loop::Pilots : ReplayHeader::Loop::Frames;
    h.autoplay = o.autoplay;
    h.offscreen = o.offscreen;
    // A window's frames follow the clock; offscreen and headless ones have a fixed time.
    h.microseconds = !o.headless && !o.offscreen;
    h.level = o.level;
    h.runs = o.runs;
    h.frames = o.frames;
    h.fixedDt = o.fixedDt;
    h.adInitDelay = ads.initDelay;
    h.adFill = ads.fillRate;
    h.adLatency = ads.latency;
    h.adWatch = ads.watchSeconds;
    h.adShowFail = ads.showFailRate;
    h.screenWidth = engine::Screen::width();
    h.screenHeight = engine::Screen::height();
    h.timeZone = engine::LocalClock::ZoneName();
    h.settings = store.Entries();
    return h;
}

void ReplaySetup::Apply(const ReplayHeader& h, LaunchOptions& o) {
    o.seed = h.seed;
    o.scene = h.scene;
    o.level = h.level;
    o.autoplay = h.autoplay;
    o.runs = h.runs;
    o.frames = h.frames;
    o.fixedDt = h.fixedDt;
    o.clockOffset = 0;  // the recorded readings have it already
    engine::LocalClock::UseZone(h.timeZone);
}

engine::ads::AdSettings ReplaySetup::AdSettingsOf(const ReplayHeader& h) {
    engine::ads::AdSettings s;
    s.seed = h.seed;
    s.initDelay = h.adInitDelay;
    s.fillRate = h.adFill;
    s.latency = h.adLatency;
    s.watchSeconds = h.adWatch;
    s.showFailRate = h.adShowFail;
    s.deterministicClock = true;
    return s;
}

void ReplaySetup::Restore(const ReplayHeader& h, engine::SettingsStore& store) {
    store.DeleteAll();
    for (const auto& [key, value] : h.settings) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace Tindrel
