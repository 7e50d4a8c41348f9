#pragma once

#include <cstdint>

#include "src/app/ReplayFrame.h"

namespace Tindrel {

class ReplayDecoder;
class ReplayEncoder;

// Writes and reads the records of a replay. A frame stores only what changed since the one before it:
// a fixed frame time costs nothing, sticks only when they moved, and a window's clock-driven time as
// whole microseconds (the frame time, then how far the real-time clock's step differs from it).
// Writer and reader each keep one codec for the whole stream.
class ReplayFrameCodec {
public:
    explicit ReplayFrameCodec(bool microseconds) : microseconds_(microseconds) {}

    // Recording a window: rounds the frame time and the clock to the microsecond before the frame uses
    // them, so what was played is what can be written.
    void Quantize(float& dt, double& realtime) const;

    void Encode(const ReplayFrame& frame, ReplayEncoder& out);
    // False when the bytes do not make a record.
    bool Decode(ReplayDecoder& in, ReplayFrame& frame);

private:
    bool microseconds_;
    float dt_ = 0;
    double realtime_ = 0;
    int64_t realUs_ = 0;
    engine::Vector2 left_{0}, right_{0};
};

}  // namespace Tindrel
