#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tindrel {

// A list of handlers raised with one value: the run's and the tank's state changes. It starts
// holding one handler that does nothing, so raising it never needs a check. A handler may
// subscribe or unsubscribe handlers (itself included) while the event is being raised: removed
// ones are skipped at once, added ones hear the next raise.
template <class Arg>
class StateEvent {
public:
    using Handler = std::function<void(Arg)>;
    // What Subscribe answers and Unsubscribe takes; 0 is never a subscription.
    using Handle = uint64_t;

    StateEvent() {
        Subscribe([](Arg) {});
    }
    StateEvent(const StateEvent&) = delete;
    StateEvent& operator=(const StateEvent&) = delete;

    Handle Subscribe(Handler handler) {
        entries_.push_back({++lastHandle_, std::move(handler)});
        return lastHandle_;
    }
    void Unsubscribe(Handle handle) {
        for (Entry& e : entries_)
            if (e.handle == handle) e.handle = 0;
        if (raising_ == 0) Compact();
    }
    void Invoke(Arg value) {
        ++raising_;
        // By index and up to the count at the start: handlers may add entries as it runs.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (entries_[i].handle != 0) {
                Handler h = entries_[i].handler;  // the entry may move if a handler subscribes
                h(value);
            }
        if (--raising_ == 0) Compact();
    }
    // Subscriptions, the empty first one included.
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.handle != 0;
        return n;
    }

private:
    struct Entry {
        Handle handle;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.handle == 0; });
    }

    std::vector<Entry> entries_;
    Handle lastHandle_ = 0;
    int raising_ = 0;
};

}  // namespace Tindrel
