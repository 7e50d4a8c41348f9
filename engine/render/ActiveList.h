#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The components of one kind that are active right now, in the order they became active, so the
// renderer walks a list instead of searching the scenes every frame.
template <class T>
class ActiveList {
public:
    void Add(T* item) {
        // Room for a busy scene up front, so objects coming and going in play do not regrow it.
        if (items_.capacity() == 0) items_.reserve(kInitialCapacity);
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    void Set(T* item, bool active) {
        if (active)
            Add(item);
        else
            Remove(item);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    static constexpr size_t kInitialCapacity = 1024;
    std::vector<T*> items_;
};

}  // namespace engine
