#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/model/ViewType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Tindrel {

// The base of every screen: show and close hooks, and the animations the screens share (slide,
// scale, fade, all on a quartic ease-out) plus the one way a screen changes scene, through the
// loading scene. Every routine runs on the view, so closing the view cancels it.
class BaseViewController : public engine::Behaviour {
public:
    Tindrel::ViewType ViewType() const { return viewType; }

    virtual void OnShow() {}
    virtual void OnClose() {}

    void MoveRectTransform(engine::RectTransform* rect, engine::Vector2 startPos, engine::Vector2 endPos,
                           float movingTime);
    void ScaleRectTransform(engine::RectTransform* rect, engine::Vector2 startScale, engine::Vector2 endScale,
                            float scalingTime);
    void FadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime, float delay);
    void FadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime);
    void LoadScene(const std::string& sceneName, float delay);

protected:
    explicit BaseViewController(Tindrel::ViewType authoredViewType) : viewType(authoredViewType) {}

    // Small steps the screens share; each does nothing for a missing widget.
    static void SetActive(engine::RectTransform* rect, bool active);
    static void SetAnchoredX(engine::RectTransform* rect, float x);
    static void SetAnchoredY(engine::RectTransform* rect, float y);
    // Slides the rect from where it is to the same x at height y.
    void SlideToY(engine::RectTransform* rect, float y, float movingTime);

    engine::Routine CRMoveRect(engine::RectTransform* rect, engine::Vector2 startPos, engine::Vector2 endPos,
                               float movingTime);
    engine::Routine CRScaleRect(engine::RectTransform* rect, engine::Vector2 startScale,
                                engine::Vector2 endScale, float scalingTime);
    engine::Routine CRFadeInCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime, float delay);
    engine::Routine CRFadeOutCanvasGroup(engine::CanvasGroup* canvasGroup, float fadingTime);
    engine::Routine CRLoadScene(std::string sceneName, float delay);

private:
    Tindrel::ViewType viewType;
};

}  // namespace Tindrel
