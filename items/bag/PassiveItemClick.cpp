/*
 * Shows one kind of passive item with its count and opens the item pop-up on a tap. Awake finds
 * the button, image and count text; Init then takes the item's id from the hero's list, and later
 * count changes rewrite the text. A tap passes the id through UIBagPop's selected item, which is
 * set before the pop-up opens.
 */
#include "items/bag/PassiveItemClick.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "screens/bag/UIBagPop.h"

namespace Ruvan {

void PassiveItemClick::Awake() {
    _button = engine::Ref<engine::Button>(GetObject().GetComponent<engine::Button>());
    if (engine::Button* button = _button.Get(); button != nullptr) {
        // Cleared first, so that handlers already on the button do not run beside this one.
        button->OnClick().Clear();
        button->OnClick().Add(this, &PassiveItemClick::OpenMessagePop);
    }
    if (engine::Transform* child = GetObject().GetTransform().Find("Image"); child != nullptr)
        image = engine::Ref<engine::Image>(child->GetObject().GetComponent<engine::Image>());
    if (engine::Transform* child = GetObject().GetTransform().Find("TextCount"); child != nullptr)
        _textCount = engine::Ref<engine::TextMesh>(child->GetObject().GetComponent<engine::TextMesh>());
}

void PassiveItemClick::Init(std::int32_t itemIndex) {
    const auto& passives = RPlayer::PassiveItemList();
    // An index outside the list gives id 0 instead of reading past the end.
    _itemIndex = itemIndex >= 0 && static_cast<std::size_t>(itemIndex) < passives.size()
                     ? passives[static_cast<std::size_t>(itemIndex)]
                     : 0;
    _count = 1;
    // Blank for a fresh icon only: SetCount(1) afterwards would show the number 1.
    if (engine::TextMesh* text = _textCount.Get(); text != nullptr) text->SetText("");
}

void PassiveItemClick::SetCount(std::int32_t v) {
    _count = v;
    ShowCount();
}

void PassiveItemClick::AddCount(std::int32_t v) {
    _count += v;
    ShowCount();
}

void PassiveItemClick::ShowCount() {
    if (engine::TextMesh* text = _textCount.Get(); text != nullptr) text->SetText(std::to_string(_count));
}

void PassiveItemClick::OpenMessagePop() {
    UIBagPop::SelectedItem() = _itemIndex;
    RUIManager::OpenUI(RUIManager::UINameEnum::UIPassiveItemPop);
}

STONETOWER_COMPONENT(PassiveItemClick, c) {
    (void)c;
}

}  // namespace Ruvan
