#pragma once

namespace engine {

// Frame time as the game sees it. The engine advances it once per frame.
class Time {
public:
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

    static float deltaTime() { return deltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    // The frame's real duration, which runs on while the engine holds game time.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Real seconds since start; headless it is the sum of the frame times, so runs repeat exactly
    // (and it runs on while game time is held).
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static int frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return 0.02f; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // For the engine only.
    static void Reset();
    static void BeginFrame(float dt, float unscaledDt, double realtime);

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline int frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
