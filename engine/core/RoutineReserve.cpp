#include "engine/core/RoutineReserve.h"

namespace engine {

void RoutineReserve::Add(Routine sample, std::size_t count) {
    if (!sample.valid()) return;
    total_ += count;
    const std::size_t c = sample.FrameClass();
    if (c < counts_.size()) counts_[c] += count;
}

}  // namespace engine
