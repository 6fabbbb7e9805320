/*
 * Runs a one-line text field by polling: a click takes the focus, and Update applies the frame's
 * keys to the focused field. Edits go through SetText, which cuts to the limit, refreshes the
 * display and then raises the change event. Focus is a single shared reference, so activating one
 * field silently takes it from another.
 */
#include "engine/ui/InputField.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace engine {
namespace {

// The field that has the keyboard, per runtime.
struct InputFocus {
    Ref<InputField> focused;
};

InputFocus& Focus() {
    return Runtime::Current().Local<InputFocus>();
}

// Control characters are never part of a one-line field's text.
std::string Printable(const std::string& typed) {
    // Bytes from 0x80 up are kept, so multi-byte UTF-8 characters stay whole.
    std::string kept;
    for (const char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20u && c != 0x7F) kept += c;
    return kept;
}

std::string CutTo(std::string text, int limit) {
    if (limit <= 0) return text;
    // Removes whole code points, so no character is split: a limit of 3 turns "héllo" into "hél".
    while (Utf8::CodePointCount(text) > static_cast<std::size_t>(limit))
        text = Utf8::WithoutLastCodePoint(text);
    return text;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    std::string cut = CutTo(text, characterLimit_);
    const bool changed = cut != text_;
    text_ = std::move(cut);
    Show();
    // Raised last, so listeners find the new text both stored and shown.
    if (changed) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Applies the new limit to the text already there, which may raise the change event.
    SetText(text_);
}

bool InputField::IsFocused() const {
    return Focus().focused.Get() == this;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Focus().focused = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    // The check keeps a field being disabled from taking the focus away from another.
    if (IsFocused()) Focus().focused = Ref<InputField>();
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::Update() {
    if (!IsFocused()) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Edited as a copy, so Backspace and typing in one frame raise at most one event from here.
    // Backspace goes first: "abc" with a typed "d" becomes "abd".
    std::string edited = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) edited = Utf8::WithoutLastCodePoint(edited);
    edited += Printable(Input::InputString());
    if (edited != text_) SetText(edited);
    // Checked after the edit, so text typed in the same frame as Return is kept.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Show() {
    if (TextMesh* shown = textComponent.Get(); shown != nullptr) shown->SetText(text_);
    if (Graphic* hint = placeholder.Get(); hint != nullptr) hint->SetEnabled(text_.empty());
}

STONETOWER_COMPONENT(InputField, c) {
    c.Base<Selectable>()
        .Property("text", &InputField::GetText, &InputField::SetText)
        .Property("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder);
}

}  // namespace engine
