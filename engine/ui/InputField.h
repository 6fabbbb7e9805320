#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class TextMesh;

// A one-line text field. A click gives it the keyboard focus (one field at a time); while focused
// it takes the text typed each frame (the platform's text input), Backspace removes the last
// character and Return or Escape ends the editing. The text is shown in its text component, the
// placeholder while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises the change event when it differs.
    void SetText(const std::string& text);
    // At most this many characters (code points); 0 for no limit.
    int GetCharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

    Ref<TextMesh> textComponent;
    Ref<Graphic> placeholder;

  private:
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    Event<const std::string&> onValueChanged_;
};

}  // namespace engine
