#include "engine/ads/MainThreadExecutor.h"

namespace engine::ads {

namespace {
constexpr size_t kInitialCapacity = 32;
}

MainThreadExecutor::MainThreadExecutor() {
    pending_.reserve(kInitialCapacity);
    running_.reserve(kInitialCapacity);
}

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadExecutor::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& action : running_) action();
    running_.clear();
}

size_t MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine::ads
