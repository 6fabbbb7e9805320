/*
 * Shows a message box whose panel height follows its text. OnInit finds the parts and wires the OK
 * button, and OnShow reads the show data, sets text and button, and then sizes the panel from
 * PreferredHeight. The text has to be set before it is measured, or the panel would fit the
 * previous message.
 */
#include "screens/tips/UIMessagePop.h"

#include <algorithm>
#include <any>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// Looks up one entry of the show data, giving null for no data, no such key or a value of another
// type. The pointer form of any_cast returns null instead of throwing, so a "Message" stored as a
// char pointer rather than a std::string reads as absent.
template <typename T>
const T* Value(const UIData* data, const char* key) {
    if (data == nullptr) return nullptr;
    const auto it = data->find(key);
    return it != data->end() ? std::any_cast<T>(&it->second) : nullptr;
}

}  // namespace

void UIMessagePop::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* button = GetObject("ButtonOK"); button != nullptr) {
        _button = button->GetComponent<engine::Button>();
        // Wired here and not in OnShow, so repeated showings don't add the handler again.
        if (engine::Button* b = _button.Get(); b != nullptr)
            b->OnClick().Add(this, &UIMessagePop::CloseMessagePop);
    }
    _transparentBg = GetObject("TransparentBg");
    if (engine::SceneObject* panel = GetObject("DialogBg"); panel != nullptr)
        _panel = engine::RectTransform::Of(*panel);
    if (engine::SceneObject* text = GetObject("TextMessage"); text != nullptr)
        _textMessage = text->GetComponent<engine::TextMesh>();
}

void UIMessagePop::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    engine::TextMesh* text = _textMessage.Get();
    if (text != nullptr) {
        // Cleared first, so a showing without "Message" doesn't repeat the last one.
        text->SetText("");
        if (const auto* message = Value<std::string>(data, "Message"); message != nullptr)
            text->SetText(*message);
    }
    const bool* noButton = Value<bool>(data, "NoButton");
    // An absent "NoButton" counts as false, so the button is the default.
    const bool withButton = noButton == nullptr || !*noButton;
    if (engine::Button* button = _button.Get(); button != nullptr) button->GetObject().SetActive(withButton);
    if (engine::SceneObject* background = _transparentBg.Get(); background != nullptr)
        background->SetActive(withButton);
    if (engine::RectTransform* panel = _panel.Get(); panel != nullptr) {
        const float textHeight = text != nullptr ? PreferredHeight(*text) : 0.0f;
        // The width stays as it is. With 40 units of text the panel is 270 high with the button
        // and 190 without.
        panel->SetSizeDelta(
            {panel->GetSizeDelta().x, textHeight + (withButton ? kHeightWithButton : kHeightWithoutButton)});
    }
}

void UIMessagePop::CloseMessagePop() {
    RUnitManager::ResumeTime();
    RUIManager::CloseUI(RUIManager::UINameEnum::UIMessagePop);
}

float UIMessagePop::PreferredHeight(const engine::TextMesh& text) {
    const std::vector<engine::TextLayout::Glyph> glyphs = text.Layout();
    // With no glyphs the limits below would never be replaced, and their difference would be
    // meaningless.
    if (glyphs.empty()) return 0.0f;
    float low = std::numeric_limits<float>::max();
    // lowest() and not min(), which for a float is the smallest positive value and would be wrong
    // for boxes below zero. Boxes from -60 to -30 and from -30 to 0 give 0 - (-60) = 60.
    float high = std::numeric_limits<float>::lowest();
    for (const engine::TextLayout::Glyph& glyph : glyphs) {
        low = std::min(low, glyph.box.min.y);
        high = std::max(high, glyph.box.Max().y);
    }
    return high - low;
}

std::vector<std::string> UIMessagePop::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"ButtonOK", "TransparentBg", "DialogBg", "TextMessage"});
    return children;
}

STONETOWER_COMPONENT(UIMessagePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
