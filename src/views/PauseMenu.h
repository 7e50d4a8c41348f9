#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace Tindrel {

// The desktop's Escape: a pause panel over a run (resume, home, quit), a quit question over the home
// screen, and "back" on the screens that have a close button. While a run is paused its game time is
// held, as under a full-screen advertisement; losing focus or being minimised pauses a run too, and
// the panel is still up when the player returns. Lives, like the views, for the whole launch.
class PauseMenu : public engine::Behaviour {
public:
    // References into the menu's own template.
    struct Authored {
        engine::RectTransform* pausePanelTrans = nullptr;
        engine::RectTransform* quitPanelTrans = nullptr;
    };

    // Reads null once the menu is gone.
    static inline engine::Ref<PauseMenu> Instance;

    explicit PauseMenu(const Authored& authored);

    // Whether leaving the window pauses a run (off while the attract pilot plays).
    static void SetFocusPauses(bool on) { focusPauses_ = on; }

    // Pauses the run on screen (nothing outside a run, or when already paused) and resumes it.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }
    // The quit question is up.
    bool IsAskingToQuit() const { return asking_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The panels' buttons.
    void OnClickResumeButton();
    void OnClickHomeButton();
    void OnClickQuitButton();
    void OnClickConfirmQuitButton();
    void OnClickCancelQuitButton();

private:
    // A run is on screen and may be paused.
    static bool InRun();
    void AskToQuit();
    void ShowPanels();
    // Escape on a screen that is not a run: the screen's own way back, or the quit question at home.
    void Back();

    static inline bool focusPauses_ = true;

    const Authored authored_{};
    engine::Engine* heldEngine_ = nullptr;
    bool paused_ = false;
    bool asking_ = false;
};

}  // namespace Tindrel
