#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() {
    if (life_) *life_ = false;
}

Transform& Component::transform() const { return owner_->transform(); }

const LifeToken& Component::lifeToken() {
    if (!life_) life_ = std::make_shared<bool>(!destroyed_);
    return life_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh(owner_ && owner_->IsLive());
}

bool Component::isActiveAndEnabled() const { return effectiveActive_; }

void Component::Refresh(bool live) {
    const bool objectActive = live && !destroyed_ && owner_->activeInHierarchy();
    if (objectActive && !awoken_) {
        awoken_ = true;
        OnAwake();
        // Awake may have changed the object's state.
        if (destroyed_ || !owner_->activeInHierarchy()) return;
    }
    const bool active = objectActive && enabled_;
    if (active == effectiveActive_) return;
    effectiveActive_ = active;
    OnActivityChanged(active);
}

void Component::MarkDestroyed() {
    destroyed_ = true;
    if (life_) *life_ = false;
}

}  // namespace engine
