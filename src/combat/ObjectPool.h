#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Tindrel {

// The clones of one kind of pooled object, in order of creation. A clone is free while its own
// active flag is off (an active clone under an inactive parent is busy). Each clone's object is
// kept next to its component, so taking and freeing never needs the component's full type.
template <class T>
class ObjectPool {
public:
    struct Entry {
        T* component = nullptr;
        engine::SceneObject* object = nullptr;
    };

    // The first free clone that `match` accepts, or null.
    template <class Match>
    T* FindFree(Match&& match) const {
        for (const Entry& e : entries_)
            if (!e.object->activeSelf() && match(*e.component)) return e.component;
        return nullptr;
    }
    T* FindFree() const {
        return FindFree([](const T&) { return true; });
    }

    // A new clone of the template, inactive, at the origin with no rotation, as a root of the active
    // scene; null (and nothing added) for an empty template.
    T* Clone(const engine::Template<T>& source) {
        if (!source) return nullptr;
        T* component = nullptr;
        std::unique_ptr<engine::SceneObject> root = source.Build(&component);
        if (!root || !ENGINE_ASSERT(component, "a template whose builder answers its component"))
            return nullptr;
        // Off before it joins the scene, so its hooks first run when its taker activates it.
        root->SetActive(false);
        engine::SceneObject* object = engine::Engine::Current()->activeScene().AddRoot(std::move(root));
        entries_.push_back({component, object});
        return component;
    }

    // The first free clone `match` accepts, else a new clone of the template.
    template <class Match>
    T* Take(Match&& match, const engine::Template<T>& source) {
        if (T* free = FindFree(match)) return free;
        return Clone(source);
    }
    T* Take(const engine::Template<T>& source) {
        return Take([](const T&) { return true; }, source);
    }

    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Tindrel
