#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

// An event of an advertisement. The network raises it on its own thread; handlers are added on the
// main thread. Raising copies the handlers first, so a handler may add another.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Raise(const Args&... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace engine::ads
