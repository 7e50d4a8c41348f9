#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetTextComponent(Text* t) { text_ = t; }
void InputField::SetPlaceholder(Graphic* g) { placeholder_ = g; }
void InputField::SetCaret(Graphic* g) { caret_ = g; }

void InputField::SetText(const std::string& value) {
    const size_t keep =
        characterLimit_ > 0 ? Utf8::PrefixBytes(value, static_cast<size_t>(characterLimit_)) : value.size();
    const std::string cut = value.substr(0, keep);
    const bool changed = cut != value_;
    if (changed) {
        value_ = cut;
        Refresh();
        Notify(valueChanged_);
    }
    if (keep < value.size()) Notify(limit_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(value_);
}

void InputField::Notify(std::vector<std::function<void(const std::string&)>>& listeners) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        const auto f = listeners[i];
        f(value_);
    }
}

void InputField::Activate() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    if (EventSystem* es = EventSystem::current())
        es->SetSelected(this);
    else
        OnSelect();
}

void InputField::Deactivate() {
    EventSystem* es = EventSystem::current();
    if (es && es->selected() == this)
        es->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (focused_) return;
    focused_ = true;
    blinkStart_ = Time::time();
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    Refresh();
    Notify(endEdit_);
}

void InputField::OnPointerClick(const PointerEventData&) { Activate(); }

void InputField::OnEnable() { Refresh(); }

void InputField::OnDisable() { Deactivate(); }

void InputField::Update() {
    if (!focused_) return;
    // Held back (a value being checked, say): it keeps its text until it takes typing again.
    if (!interactable_) return Refresh();
    const std::string& typed = Input::textInput();
    const bool backspace = Input::GetKeyDown(Key::Backspace);
    if (!typed.empty() || backspace) {
        const std::string before = value_;
        bool cut = false;
        for (size_t pos = 0; pos < typed.size();) {
            const size_t start = pos;
            const uint32_t cp = Utf8::Next(typed, pos);
            if (cp < 0x20 || cp == 0x7F) continue;  // control characters come as keys
            if (characterLimit_ > 0 &&
                Utf8::CountCodepoints(value_) >= static_cast<size_t>(characterLimit_)) {
                cut = true;
                break;
            }
            value_.append(typed, start, pos - start);
        }
        if (backspace) Utf8::PopBack(value_);
        if (value_ != before) {
            blinkStart_ = Time::time();
            Notify(valueChanged_);
        }
        if (cut) Notify(limit_);
    }
    Refresh();
    if (Input::GetKeyDown(Key::Enter)) {
        if (submit_.empty())
            Deactivate();
        else
            Notify(submit_);
    }
}

void InputField::Refresh() {
    if (Text* t = text_.get()) t->SetText(value_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(value_.empty() && !focused_);
    Graphic* caret = caret_.get();
    Text* t = text_.get();
    if (!caret) return;
    const bool blinkOn = std::fmod(Time::time() - blinkStart_, kCaretBlinkPeriod) < kCaretBlinkPeriod * 0.5f;
    caret->SetEnabled(focused_ && blinkOn && t);
    RectTransform* caretRect = caret->sceneObject().GetComponent<RectTransform>();
    RectTransform* textRect = t ? t->sceneObject().GetComponent<RectTransform>() : nullptr;
    if (!caretRect || !textRect || !t->font()) return;
    // The caret's anchors sit on the text's pivot, so positions relative to the pivot carry over.
    const Vector2 end = t->EndPosition(textRect->rect());
    const Font& f = *t->font();
    caretRect->SetAnchors(textRect->pivot(), textRect->pivot());
    caretRect->SetPivot(Vector2(0, 0));
    caretRect->SetSizeDelta(
        Vector2(std::fmax(2.f, t->fontSize() * 0.08f), f.Ascent(t->fontSize()) + f.Descent(t->fontSize())));
    caretRect->SetAnchoredPosition(Vector2(end.x + 2.f, end.y - f.Descent(t->fontSize())));
}

}  // namespace engine
