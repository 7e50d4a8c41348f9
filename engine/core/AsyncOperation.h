#pragma once

namespace engine {

// Progress of a background scene load; the loader polls it once per frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 0;
};

}  // namespace engine
