#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// An authored object tree: a name and a builder that makes the tree, wires its inner references
// and sets its authored fields. Copies share the builder and the prototype.
template <class T>
class Template {
public:
    // The builder fills the given (detached) root object and returns the component T on it.
    using Builder = std::function<T*(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : state_(std::make_shared<State>(State{std::move(name), std::move(builder), nullptr, nullptr})) {}

    explicit operator bool() const { return state_ != nullptr; }
    const std::string& name() const {
        static const std::string empty;
        return state_ ? state_->name : empty;
    }

    // A fresh detached copy of the tree, named as the template; no hooks run until it joins a scene.
    std::unique_ptr<SceneObject> Build(T** component = nullptr) const {
        if (!state_) return nullptr;
        auto root = std::make_unique<SceneObject>(state_->name);
        T* c = state_->builder(*root);
        if (component) *component = c;
        return root;
    }

    // The template's own fields without a clone: built once, never made live.
    T* prototype() const {
        if (!state_) return nullptr;
        if (!state_->prototypeRoot) state_->prototypeRoot = Build(&state_->prototype);
        return state_->prototype;
    }

private:
    struct State {
        std::string name;
        Builder builder;
        std::unique_ptr<SceneObject> prototypeRoot;
        T* prototype;
    };
    std::shared_ptr<State> state_;
};

// A new active copy of the template as a root of the active scene, at the origin with no rotation.
template <class T>
T* Instantiate(const Template<T>& t) {
    T* c = nullptr;
    auto root = t.Build(&c);
    if (!root) return nullptr;
    Engine::Current()->activeScene().AddRoot(std::move(root));
    return c;
}

// As Instantiate, then placed under parent keeping its local placement (origin of the parent).
template <class T>
T* Instantiate(const Template<T>& t, Transform* parent) {
    T* c = nullptr;
    auto root = t.Build(&c);
    if (!root) return nullptr;
    if (parent)
        parent->sceneObject().AdoptChild(std::move(root));
    else
        Engine::Current()->activeScene().AddRoot(std::move(root));
    return c;
}

}  // namespace engine
