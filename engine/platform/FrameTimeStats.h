#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The times between presented frames once a warm-up has passed (start-up's first frames load shaders
// and textures), kept in a fixed histogram of 0.05 ms steps so recording allocates nothing: median,
// 99th percentile, the longest and how many took at least a limit.
class FrameTimeStats {
public:
    static constexpr double kStepMs = 0.05;
    // Steps up to 250 ms; longer frames share the last one (the longest is kept exactly).
    static constexpr int kSteps = 5000;

    explicit FrameTimeStats(double warmUpSeconds = 1.0) : warmUpSeconds_(warmUpSeconds) {}

    // A frame was presented at `seconds` on a steady clock. The time since the previous one counts once
    // warmUpSeconds have passed since the first.
    void OnPresented(double seconds);

    int count() const { return count_; }
    // The time within which p percent (0..100) of the counted frames came, to the step above; 0 with none.
    double PercentileMs(double p) const;
    double maxMs() const { return maxMs_; }
    // Counted frames that took limitMs or longer, to the step.
    int CountAtLeastMs(double limitMs) const;

private:
    double warmUpSeconds_;
    double firstSeconds_ = -1;
    double previousSeconds_ = -1;
    int count_ = 0;
    double maxMs_ = 0;
    std::array<int32_t, kSteps> steps_{};
};

}  // namespace engine
