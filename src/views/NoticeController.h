#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Tindrel {

// A short line over a screen that never takes a touch. A standing notice shows for as long as its
// source has one (progress that can't be saved); a brief one (where a share went, no browser) shows
// for a few seconds of real time, fading out at the end, and goes before the standing one meanwhile.
class NoticeController : public engine::Behaviour {
public:
    // The standing notice now; empty for none. Asked every frame, so it must answer without work.
    using Source = const std::string& (*)();

    struct Authored {
        engine::CanvasGroup* panel = nullptr;  // shown and hidden as a whole
        engine::Text* text = nullptr;
        Source standing = nullptr;
    };

    static constexpr float kBriefSeconds = 4.f;
    static constexpr float kFadeSeconds = 0.5f;

    NoticeController() = default;
    explicit NoticeController(const Authored& authored);

    void ShowBrief(const std::string& text);
    // What the player sees now; empty while the notice is hidden.
    const std::string& ShownText() const { return shown_; }

    void Update() override;

private:
    engine::CanvasGroup* panel_ = nullptr;
    engine::Text* text_ = nullptr;
    Source standing_ = nullptr;
    std::string brief_;
    float briefLeft_ = 0;
    std::string shown_;
};

}  // namespace Tindrel
