/*
 * Finds the tip's text and background in OnInit, then on each showing sets the words and the place
 * from the show data through GetTipMessage and GetTipPosition.
 */
#include "screens/tips/UIWarningTip.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"

namespace Ruvan {

void UIWarningTip::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    if (engine::SceneObject* text = GetObject("Warning"); text != nullptr)
        Warning = text->GetComponent<engine::TextMesh>();
    if (engine::SceneObject* background = GetObject("Background"); background != nullptr)
        tipBG = engine::RectTransform::Of(*background);
}

void UIWarningTip::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    // Text and place are set independently, so a missing child of one kind doesn't stop the other.
    if (engine::TextMesh* text = Warning.Get(); text != nullptr) text->SetText(GetTipMessage(data));
    if (engine::RectTransform* background = tipBG.Get(); background != nullptr)
        background->SetAnchoredPosition(GetTipPosition(data));
}

std::vector<std::string> UIWarningTip::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // The same names OnInit looks up; the base class's own children stay in front.
    children.insert(children.end(), {"Warning", "Background"});
    return children;
}

STONETOWER_COMPONENT(UIWarningTip, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
