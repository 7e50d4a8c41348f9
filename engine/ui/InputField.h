#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it and turns on the platform's text input; typed text is
// appended up to the character limit (counted in code points, 0 for none), Backspace removes the
// last character, a press elsewhere ends the edit. Enter submits: with submit listeners they are told
// and the field keeps the focus (what is typed next still lands in it); without any, Enter ends the
// edit. A focused field that is not interactable takes no typing. Text cut at the limit is told to the limit
// listeners, so the player can be told why. While focused a caret blinks after the text; the placeholder
// shows while the text is empty.
class InputField : public Behaviour, public PointerHandler {
public:
    static constexpr float kCaretBlinkPeriod = 1.f;

    void SetTextComponent(Text* t);
    Text* textComponent() const { return text_.get(); }
    void SetPlaceholder(Graphic* g);
    // A graphic on a child of the text object, moved to the end of the text while focused.
    void SetCaret(Graphic* g);
    Graphic* caret() const { return caret_.get(); }

    const std::string& text() const { return value_; }
    // Cut to the character limit.
    void SetText(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool isFocused() const { return focused_; }

    void AddValueChangedListener(std::function<void(const std::string&)> f) {
        valueChanged_.push_back(std::move(f));
    }
    void AddEndEditListener(std::function<void(const std::string&)> f) { endEdit_.push_back(std::move(f)); }
    void AddSubmitListener(std::function<void(const std::string&)> f) { submit_.push_back(std::move(f)); }
    // Called with the kept text whenever typed or set text was cut at the limit.
    void AddLimitListener(std::function<void(const std::string&)> f) { limit_.push_back(std::move(f)); }

    // Focus through the event system (so a press elsewhere takes it away again).
    void Activate();
    void Deactivate();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Refresh();
    void Notify(std::vector<std::function<void(const std::string&)>>& listeners);

    Ref<Text> text_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> caret_;
    std::string value_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    float blinkStart_ = 0;
    std::vector<std::function<void(const std::string&)>> valueChanged_;
    std::vector<std::function<void(const std::string&)>> endEdit_;
    std::vector<std::function<void(const std::string&)>> submit_;
    std::vector<std::function<void(const std::string&)>> limit_;
};

}  // namespace engine
