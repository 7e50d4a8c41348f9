#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ReplayTap.h"
#include "engine/math/Vector.h"

namespace Tindrel {

// One record of a replay: a frame (Step) with everything that reached the game from outside in it,
// what came after the last frame (Tail), or the end. Its buffers keep their capacity when cleared,
// so reading and writing frames allocates nothing once they have grown.
struct ReplayFrame {
    enum class Kind : uint8_t { Step = 1, Tail = 2, End = 3 };
    // A change of the device between frames.
    struct Device {
        enum Kind : uint8_t { Pause = 0, Screen = 1 };
        Kind kind = Pause;
        int a = 0;  // paused (0/1), or the width
        int b = 0;  // the height
    };

    Kind kind = Kind::Step;
    float dt = 0;
    double realtime = 0;
    std::vector<engine::InputEvent> input;
    engine::Vector2 leftStick{0}, rightStick{0};
    std::string text;
    std::vector<Device> device;
    std::vector<double> clock;
    std::vector<engine::HttpAnswer> http;
    // The end: how many frames, the first one worth watching, and the recorded report's digest.
    uint32_t frames = 0;
    uint32_t watchFrom = 0;
    uint64_t reportDigest = 0;

    void Clear() {
        input.clear();
        text.clear();
        device.clear();
        clock.clear();
        http.clear();
    }
};

}  // namespace Tindrel
