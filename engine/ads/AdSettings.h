#pragma once

#include <cstdint>
#include <string>

namespace engine::ads {

// How the stand-in advertising network behaves. The defaults make a network that fills most
// requests within a second; tests and pilots change them (ads.json in the data folder, or flags) to
// make every branch happen.
struct AdSettings {
    // Seconds until initialisation completes.
    double initDelay = 0.5;
    // Chance (0..1) that a load delivers an advertisement; otherwise it fails with "no fill".
    double fillRate = 0.9;
    // Seconds a load takes, success or failure.
    double latency = 1.0;
    // Seconds a full-screen advertisement runs before it counts as watched.
    double watchSeconds = 5.0;
    // Chance (0..1) that showing a loaded full-screen advertisement fails.
    double showFailRate = 0.0;
    // Seed of the network's own draws (fill, failure, products); never the game's random stream.
    uint64_t seed = 0;
    // True: delays count the engine's real-time clock, which headless and offscreen runs advance by
    // the frame times (and which runs on while an advertisement holds game time), and every result
    // due by a frame is handled in that frame, so a seeded run repeats exactly. False: the wall
    // clock, as on a device.
    bool deterministicClock = true;

    // The name of the settings file in the data folder.
    static constexpr const char* kFileName = "ads.json";

    // Reads the file's members over `settings`. A missing file changes nothing and says nothing; a
    // malformed one (bad JSON, an unknown member, a value out of range) prints one line on stderr and
    // leaves the defaults. Answers whether the file was read.
    // Members: "initDelay", "latency", "watch" (seconds, 0 to 3600), "fill", "showFail" (0..1).
    static bool LoadFile(const std::string& path, AdSettings& settings);
    // The same from JSON text; `error` tells what is wrong when it answers false.
    static bool Parse(const std::string& text, AdSettings& settings, std::string& error);
};

}  // namespace engine::ads
