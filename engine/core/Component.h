#pragma once

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;

// Something attached to a scene object. Plain components have no hooks; Behaviour adds them.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const LifeToken& lifeToken();
    bool IsAlive() const { return !destroyed_; }

    // Enabled flag. For plain components (colliders, renderers) the flag is what queries and drawing
    // look at; behaviours also get OnEnable / OnDisable.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a live scene.
    bool isActiveAndEnabled() const;

protected:
    // Called when the component's effective activity changes (live, active in hierarchy and enabled).
    virtual void OnActivityChanged(bool /*active*/) {}
    // First time the object is active in a live scene.
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    void Refresh(bool live);
    void MarkDestroyed();

    SceneObject* owner_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool effectiveActive_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
