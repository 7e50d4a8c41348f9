#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0;
    time_ = 0;
    realtime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
}

void Time::BeginFrame(float dt, double realtime) {
    deltaTime_ = dt;
    time_ += dt;
    realtime_ = realtime;
    ++frameCount_;
}

}  // namespace engine
