#include "src/app/UiDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Tindrel {

UiDriver::UiDriver(engine::Engine& engine, std::function<void()> step, int pointerId)
    : engine_(engine), step_(std::move(step)), pointerId_(pointerId) {}

engine::Button* UiDriver::FindButton(std::string_view name) const {
    for (engine::Scene* scene : {&engine_.persistentScene(), &engine_.activeScene()})
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (engine::Button* b = Find(*scene->GetRoot(i), name)) return b;
    return nullptr;
}

bool UiDriver::CanClick(std::string_view name) const {
    const engine::Button* button = FindButton(name);
    return button && button->IsInteractable();
}

bool UiDriver::Click(std::string_view name) {
    engine::Button* button = FindButton(name);
    if (!button) return false;
    const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Vector2 at = rect->ScreenPoint(engine::Vector2(0.5f));
    engine::Input::PointerDown(pointerId_, at);
    step_();
    const engine::EventSystem* events = engine::EventSystem::current();
    const bool took = events && events->pressTarget(pointerId_) == button;
    engine::Input::PointerUp(pointerId_, at);
    step_();
    return took;
}

engine::Button* UiDriver::Find(engine::SceneObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name)
        if (auto* button = object.GetComponent<engine::Button>()) return button;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (engine::Button* b = Find(*object.GetChild(i), name)) return b;
    return nullptr;
}

}  // namespace Tindrel
