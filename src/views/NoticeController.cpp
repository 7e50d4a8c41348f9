#include "src/views/NoticeController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tindrel {

NoticeController::NoticeController(const Authored& authored)
    : panel_(authored.panel), text_(authored.text), standing_(authored.standing) {
    if (panel_) panel_->sceneObject().SetActive(false);
}

void NoticeController::ShowBrief(const std::string& text) {
    brief_ = text;
    briefLeft_ = text.empty() ? 0.f : kBriefSeconds;
    Update();
}

void NoticeController::Update() {
    // Real time: a paused run or a held frame still lets a brief notice go.
    if (briefLeft_ > 0) briefLeft_ = std::max(0.f, briefLeft_ - engine::Time::unscaledDeltaTime());
    const std::string* wanted = nullptr;
    if (briefLeft_ > 0) {
        wanted = &brief_;
    } else if (standing_ && !standing_().empty()) {
        wanted = &standing_();
    }
    if (!wanted) {
        if (shown_.empty()) return;
        shown_.clear();
        if (panel_) panel_->sceneObject().SetActive(false);
        return;
    }
    if (*wanted != shown_) {
        shown_ = *wanted;
        if (text_) text_->SetText(shown_);
        if (panel_) panel_->sceneObject().SetActive(true);
    }
    if (panel_) panel_->SetAlpha(wanted == &brief_ ? std::min(1.f, briefLeft_ / kFadeSeconds) : 1.f);
}

}  // namespace Tindrel
