#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tindrel {

class ReplayDecoder;
class ReplayEncoder;

// What a replay starts from: the build that made it, the seed, the flags that shape play, the
// advertising network's settings, the drawable size and every stored setting at the start (the
// session plays again from the same progress, in a folder of its own).
struct ReplayHeader {
    // How the recorded session ran, which is how it plays again.
    enum class Loop : uint8_t {
        Frames = 0,  // headless, a plain count of frames
        Pilots = 1,  // headless with the run loop (autoplay, or runs of "Ingame")
        Window = 2,  // a window or offscreen, frame by frame as the player played
    };

    std::string buildId;
    uint64_t seed = 0;
    Loop loop = Loop::Frames;
    bool autoplay = false;
    bool offscreen = false;
    // Frame times and the real-time clock in whole microseconds (a window's clock-driven frames).
    bool microseconds = false;
    std::string scene;
    std::optional<int> level;
    int runs = 1;
    std::optional<int> frames;
    float fixedDt = 1.f / 60.f;
    double adInitDelay = 0, adFill = 0, adLatency = 0, adWatch = 0, adShowFail = 0;
    int screenWidth = 0, screenHeight = 0;
    // The recording's local time zone, so calendar days (the daily reward) fall where they fell.
    std::string timeZone;
    std::vector<std::pair<std::string, std::variant<int, std::string>>> settings;

    void Write(ReplayEncoder& out) const;
    // False when the bytes do not make a header (the decoder tells cut from malformed).
    bool Read(ReplayDecoder& in);
};

}  // namespace Tindrel
