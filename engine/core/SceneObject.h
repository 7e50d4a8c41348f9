#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene graph: name, tag, layer, active flag, transform, components, children.
// An object owns its components and its children. A tree that is not in a live scene (a template
// being built, a prototype) gets no hooks until it is put into one.
class SceneObject {
public:
    explicit SceneObject(std::string name = "SceneObject");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and everything below it.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // In a scene that the engine runs (hooks are called).
    bool IsLive() const;
    bool IsDestroyed() const { return destroyed_; }
    const LifeToken& lifeToken();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children, in order.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t i) const { return children_[i].get(); }
    // Room for `count` children in all, so parenting objects here later allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    // A new active child at the parent's origin.
    SceneObject* CreateChild(std::string name);
    // Takes a detached tree as the last child, keeping its local placement.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    // Moves this object under a new parent (null: a root of its scene).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    SceneObject* FindChild(std::string_view name) const;
    // Depth-first search of the subtree by name (this object included).
    SceneObject* FindInTree(std::string_view name);
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;
    SceneObject* root();

    // Moves this root object into the persistent scene, which survives scene loads.
    void DontDestroyOnLoad();

    // Marks the object destroyed: its behaviours are disabled now, Refs read null from now on,
    // OnDestroy runs and the memory is freed when the engine flushes at the end of the frame.
    static void Destroy(SceneObject* object);
    // Frees everything destroyed since the last flush.
    static void FlushDestroyed();

    // For Scene: re-evaluates hooks of the subtree after the tree entered or left a live scene.
    void RefreshTree();

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void RecomputeActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyedRecursive();
    void CallOnDestroyRecursive();
    std::unique_ptr<SceneObject> Detach();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    LifeToken life_;
};

}  // namespace engine
