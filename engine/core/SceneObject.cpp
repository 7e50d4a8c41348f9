#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::vector<SceneObject*>& Graveyard() {
    static std::vector<SceneObject*> graveyard;
    return graveyard;
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    if (life_) *life_ = false;
    if (destroyed_) {
        // Freed by its holder before the flush: the flush must not see it.
        auto& grave = Graveyard();
        grave.erase(std::remove(grave.begin(), grave.end(), this), grave.end());
    }
    // Children first, then own components, so nothing outlives what it points at.
    children_.clear();
    components_.clear();
}

bool SceneObject::IsLive() const { return scene_ && scene_->IsLive(); }

const LifeToken& SceneObject::lifeToken() {
    if (!life_) life_ = std::make_shared<bool>(!destroyed_);
    return life_;
}

void SceneObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshTree() { RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true); }

void SceneObject::RecomputeActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive && !destroyed_;
    const bool live = IsLive();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh(live);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RecomputeActive(activeInHierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Made now, while the object is built, rather than on the first Ref to it in mid-play.
    c->lifeToken();
    Component* raw = c.get();
    components_.push_back(std::move(c));
    raw->Refresh(IsLive());
}

SceneObject* SceneObject::CreateChild(std::string name) {
    return AdoptChild(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    raw->RecomputeActive(activeInHierarchy_);
    return raw;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<SceneObject> self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) return scene_->TakeRoot(this);
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (!parent && !scene_) return;  // a detached root has nowhere to go
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    Scene* targetScene = parent ? parent->scene_ : scene_;
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        SetSceneRecursive(targetScene);
        targetScene->InsertRoot(std::move(self), targetScene->rootCount());
    }
    if (worldPositionStays) transform_.SetPositionAndRotation(worldPos, worldRot);
    transform_.MarkChanged();  // a new parent moves the world pose even when the local one stays
    RefreshTree();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindInTree(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (SceneObject* found = c->FindInTree(name)) return found;
    return nullptr;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto* list = parent_ ? &parent_->children_ : nullptr;
    if (!list) {
        if (!scene_) return;
        auto self = scene_->TakeRoot(this);
        scene_->InsertRoot(std::move(self), index);
        return;
    }
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

size_t SceneObject::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        for (size_t i = 0; i < scene_->rootCount(); ++i)
            if (scene_->GetRoot(i) == this) return i;
    }
    return 0;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void SceneObject::DontDestroyOnLoad() {
    Engine* e = Engine::Current();
    SceneObject* top = root();
    if (!e || top->scene_ == &e->persistentScene() || !top->scene_) return;
    auto self = top->scene_->TakeRoot(top);
    if (self) e->persistentScene().AddRoot(std::move(self));
}

void SceneObject::MarkDestroyedRecursive() {
    destroyed_ = true;
    if (life_) *life_ = false;
    for (auto& c : components_) c->MarkDestroyed();
    for (auto& c : children_) c->MarkDestroyedRecursive();
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->destroyed_) return;
    object->MarkDestroyedRecursive();
    // Disable hooks now (OnDisable, routines stop); the memory goes at the next flush.
    object->RefreshTree();
    Graveyard().push_back(object);
}

void SceneObject::CallOnDestroyRecursive() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->CallOnDestroyRecursive();
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_) components_[i]->OnDestroyed();
}

void SceneObject::FlushDestroyed() {
    auto& grave = Graveyard();
    std::vector<SceneObject*> batch;
    while (!grave.empty()) {
        batch.clear();
        batch.swap(grave);
        // Only the topmost destroyed objects are freed; their subtrees go with them.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : batch) {
            bool covered = false;
            for (SceneObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyed_) covered = true;
            if (!covered) tops.push_back(o);
        }
        for (SceneObject* o : tops) o->CallOnDestroyRecursive();
        // A detached root stays with whoever holds it.
        for (SceneObject* o : tops) o->Detach().reset();
    }
}

}  // namespace engine
