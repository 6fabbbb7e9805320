#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Button;
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The shopkeeper's pop-up: name and face, the refresh price with its button, the chat button and
// the mark of a new conversation. While it is up the HUD offers its shopkeeper menu.
class UIStoreShopkeeper : public RUIBase {
  public:
    // "FREE" is shown in this light green.
    static constexpr float kFreeRed = 155.0f / 256.0f;
    static constexpr float kFreeGreen = 217.0f / 256.0f;
    static constexpr float kFreeBlue = 0.25f;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnHide(bool hasAnim) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The refresh price: "FREE" in light green at 0 or less, else the number in white.
    void OnResetStore(std::int32_t newPrice);
    // The store refreshes its stock; the pop-up stays with the new price.
    void OnResetButton();
    // The store's conversation, marked done at once, in place of this pop-up.
    void OpenConversation();

    engine::Ref<engine::TextMesh> _TextResetPrice;
    engine::Ref<engine::Button> _btnReset;
    engine::Ref<engine::Button> _btnChat;
    engine::Ref<engine::Image> _imgAvatar;
    engine::Ref<engine::TextMesh> _textName;
    engine::Ref<engine::Image> _imgAlertMark;
};

}  // namespace Ruvan
