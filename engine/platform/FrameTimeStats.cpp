#include "engine/platform/FrameTimeStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimeStats::OnPresented(double seconds) {
    if (firstSeconds_ < 0) firstSeconds_ = seconds;
    const double previous = previousSeconds_;
    previousSeconds_ = seconds;
    if (previous < 0 || previous - firstSeconds_ < warmUpSeconds_) return;
    const double ms = std::max(0.0, (seconds - previous) * 1000.0);
    const int step = std::min(kSteps - 1, static_cast<int>(ms / kStepMs));
    ++steps_[static_cast<size_t>(step)];
    ++count_;
    maxMs_ = std::max(maxMs_, ms);
}

double FrameTimeStats::PercentileMs(double p) const {
    if (count_ == 0) return 0;
    // The rank of the frame at p percent, counted from 1.
    const int64_t rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(p / 100.0 * count_)));
    int64_t seen = 0;
    for (int i = 0; i < kSteps; ++i) {
        seen += steps_[static_cast<size_t>(i)];
        if (seen >= rank) return i == kSteps - 1 ? maxMs_ : std::min(maxMs_, (i + 1) * kStepMs);
    }
    return maxMs_;
}

int FrameTimeStats::CountAtLeastMs(double limitMs) const {
    const int first = std::clamp(static_cast<int>(std::lround(limitMs / kStepMs)), 0, kSteps - 1);
    int n = 0;
    for (int i = first; i < kSteps; ++i) n += steps_[static_cast<size_t>(i)];
    return n;
}

}  // namespace engine
