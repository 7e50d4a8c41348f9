#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Routine.h"

namespace engine {

// The routines a stretch of play may run at once, counted up front so their frames can be made before
// it starts (Engine::ReserveRoutines). A routine is counted by handing over an unstarted one of its
// kind: its body has not run, so a member routine can be made on any object, with any arguments.
class RoutineReserve {
public:
    // `count` routines like `sample` may run at the same time; the sample is destroyed unstarted.
    void Add(Routine sample, std::size_t count);

    std::size_t Count(std::size_t frameClass) const {
        return frameClass < counts_.size() ? counts_[frameClass] : 0;
    }
    // Every counted routine, whatever its size.
    std::size_t Total() const { return total_; }

private:
    std::array<std::size_t, Routine::kFrameClasses> counts_{};
    std::size_t total_ = 0;
};

}  // namespace engine
