#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A set of root objects. The engine keeps the active scene and the persistent scene live.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool IsLive() const { return live_; }

    // A new active root object.
    SceneObject* CreateObject(std::string name);
    // Takes a detached tree as a root.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t i) const { return roots_[i].get(); }
    SceneObject* Find(std::string_view name) const;

    // Turns hooks on for the whole scene (Awake, OnEnable of everything active), or off.
    void SetLive(bool live);
    // Destroys every root (OnDisable, then OnDestroy).
    void Clear();

private:
    friend class SceneObject;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
    void InsertRoot(std::unique_ptr<SceneObject> object, size_t index);

    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
