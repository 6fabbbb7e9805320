/*
 * Fills the shopkeeper's pop-up from the store manager and turns its two buttons into store
 * actions. OnInit finds the children and keeps references to them, and each OnShow wires the
 * buttons again and refreshes price, name, face and mark. A press on the reset button goes through
 * the store and back into OnResetStore, which OnShow uses too, so both paths show the price by the
 * same rule. A missing child or store is skipped, and the rest of the pop-up is still filled.
 */
#include "screens/store/UIStoreShopkeeper.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "items/stores/StoreManager.h"
#include "screens/conversation/UIConversation.h"
#include "screens/hud/HudChildren.h"
#include "screens/hud/UIGamingPage.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {

void UIStoreShopkeeper::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    // The names looked up here are the ones ChildrenAskedFor lists; a renamed child has to change
    // in both places.
    _TextResetPrice = HudChildren::Component<engine::TextMesh>(*this, "ResetPrice");
    _btnReset = HudChildren::Component<engine::Button>(*this, "ResetButt");
    _btnChat = HudChildren::Component<engine::Button>(*this, "ButtonChat");
    _imgAvatar = HudChildren::Component<engine::Image>(*this, "ImageAvatar");
    _textName = HudChildren::Component<engine::TextMesh>(*this, "TextName");
    _imgAlertMark = HudChildren::Component<engine::Image>(*this, "ImageAlertMark");
}

void UIStoreShopkeeper::OnShow(const UIData* data) {
    RUIBase::OnShow(data);
    if (engine::Button* reset = _btnReset.Get(); reset != nullptr) {
        // OnShow runs at every showing, so the old handler goes first; otherwise a second showing
        // would leave two, and one click would refresh the stock twice.
        reset->OnClick().Clear();
        reset->OnClick().Add(this, &UIStoreShopkeeper::OnResetButton);
    }
    if (engine::Button* chat = _btnChat.Get(); chat != nullptr) {
        chat->OnClick().Clear();
        chat->OnClick().Add(this, &UIStoreShopkeeper::OpenConversation);
    }
    StoreManager* store = StoreManager::Instance();
    // Without a store the label keeps the text it had.
    if (store != nullptr) OnResetStore(store->GetRefreshPrice());
    if (engine::TextMesh* name = _textName.Get(); name != nullptr)
        name->SetText(engine::Localization::GetTranslation(StoreManager::GetShopkeeperName()));
    if (engine::Image* avatar = _imgAvatar.Get(); avatar != nullptr)
        avatar->SetSprite(StoreManager::GetShopkeeperAvatarName());
    if (engine::Image* mark = _imgAlertMark.Get(); mark != nullptr)
        mark->SetEnabled(store != nullptr && store->hasNewTalk);
    // Paired with HideNPCMenu in OnHide, so the menu lasts as long as the pop-up.
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ShowNPCMenu();
    engine::AudioManager::PlaySound("dialog_show");
}

void UIStoreShopkeeper::OnHide(bool hasAnim) {
    RUIBase::OnHide(hasAnim);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->HideNPCMenu();
}

void UIStoreShopkeeper::OnResetStore(std::int32_t newPrice) {
    engine::TextMesh* price = _TextResetPrice.Get();
    if (price == nullptr) return;
    // The label is reused, so each branch sets the colour as well as the text: after "FREE", a
    // price of 25 must turn it white again.
    if (newPrice <= 0) {
        price->SetText(engine::Localization::GetTranslation("FREE"));
        price->SetColor({kFreeRed, kFreeGreen, kFreeBlue, 1.0f});
    } else {
        price->SetText(std::to_string(newPrice));
        price->SetColor(engine::kWhite);
    }
}

void UIStoreShopkeeper::OnResetButton() {
    StoreManager* store = StoreManager::Instance();
    if (store == nullptr) return;
    store->ResetItem();
    // Read only after ResetItem, so the label shows the price that holds after this refresh.
    OnResetStore(store->GetRefreshPrice());
}

void UIStoreShopkeeper::OpenConversation() {
    StoreManager* store = StoreManager::Instance();
    const std::int32_t id = store != nullptr ? store->conversationId : 0;
    // Set before OpenUI below, which is given no data: the conversation's id travels through this
    // shared value.
    UIConversation::CONVERSATION_ID() = id;
    // The done check keeps a conversation opened again from being saved again.
    if (GameEventManager* events = GameEventManager::Instance(); events != nullptr && !events->IsDone(id)) {
        events->SetDone(id);
        events->Save();
    }
    if (store != nullptr) store->HideAlertMark();
    RUIManager::CloseUI(RUIManager::UINameEnum::UIStoreShopPop);
    RUIManager::OpenUI(RUIManager::UINameEnum::UIConversation);
    engine::AudioManager::PlaySound("button_click");
}

std::vector<std::string> UIStoreShopkeeper::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(),
                    {"ResetPrice", "ResetButt", "ButtonChat", "ImageAvatar", "TextName", "ImageAlertMark"});
    return children;
}

STONETOWER_COMPONENT(UIStoreShopkeeper, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
