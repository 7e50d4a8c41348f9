#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    realtime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
}

void Time::BeginFrame(float dt, float unscaledDt, double realtime) {
    deltaTime_ = dt;
    unscaledDeltaTime_ = unscaledDt;
    time_ += dt;
    realtime_ = realtime;
    ++frameCount_;
}

}  // namespace engine
