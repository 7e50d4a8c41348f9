#pragma once

#include "engine/core/Routine.h"
#include "src/views/BaseViewController.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

// The offer after the tank was destroyed: a pulsing revive button (a rewarded advertisement), a bar
// and a number counting the seconds down, and a decline button. When the time runs out the game is
// over; a watched advertisement continues the run, which shows the HUD and so closes this view.
class ReviveViewController : public BaseViewController {
public:
    struct Authored {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::RectTransform* reviveButtonTrans = nullptr;
        engine::Image* reviveSlider = nullptr;
        engine::Text* countDownText = nullptr;
    };

    static constexpr float kFadeTime = 1.f;
    // The countdown starts this long after the view, once it has faded in far enough to be read.
    static constexpr float kCountDownDelay = 0.75f;
    static constexpr float kPulseHalfPeriod = 0.25f;
    static constexpr float kPulseSmallest = 0.8f;
    // The wait when there is no run manager to ask.
    static constexpr float kDefaultWaitTime = 5.f;

    ReviveViewController();
    explicit ReviveViewController(const Authored& authored);

    void OnShow() override;
    void OnClose() override;

    void OnClickReviveButton();
    void OnClickCloseButton();

private:
    // The run manager's wait, read when each routine starts.
    static float WaitTime();
    void ShowCount(float remaining);
    engine::Routine CRCountDownText(float delay);
    engine::Routine CRFillOutReviveSlider(float delay);
    engine::Routine CRScaleReviveButton();
    // One half of the pulse: the button's scale runs linearly from one size to the other.
    engine::Routine CRScaleButton(float from, float to);

    const Authored authored_{};
};

}  // namespace Tindrel
