#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::~Scene() { Clear(); }

SceneObject* Scene::CreateObject(std::string name) {
    return AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    InsertRoot(std::move(object), roots_.size());
    return raw;
}

void Scene::InsertRoot(std::unique_ptr<SceneObject> object, size_t index) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    raw->RefreshTree();
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots_)
        if (SceneObject* found = r->FindInTree(name)) return found;
    return nullptr;
}

void Scene::SetLive(bool live) {
    if (live_ == live) return;
    live_ = live;
    // A root may move to another scene from its own Awake (persistent objects): walk a snapshot.
    std::vector<SceneObject*> snapshot;
    snapshot.reserve(roots_.size());
    for (auto& r : roots_) snapshot.push_back(r.get());
    for (SceneObject* r : snapshot)
        if (r->scene_ == this) r->RefreshTree();
}

void Scene::Clear() {
    for (size_t i = 0; i < roots_.size(); ++i) SceneObject::Destroy(roots_[i].get());
    SceneObject::FlushDestroyed();
    roots_.clear();
}

}  // namespace engine
