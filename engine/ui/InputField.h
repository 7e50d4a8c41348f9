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
// last character, Enter or a press elsewhere ends the edit. While focused a caret blinks after the
// text; the placeholder shows while the text is empty.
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
};

}  // namespace engine
