#pragma once

#include <memory>

namespace engine {

// Shared flag that an object clears when it is destroyed; Refs watch it.
using LifeToken = std::shared_ptr<bool>;

// A pointer to an object that may be destroyed elsewhere; reads null once it is.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* p) : ptr_(p), alive_(p ? p->lifeToken() : LifeToken()) {}

    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    LifeToken alive_;
};

}  // namespace engine
