// The store's buying at a pedestal, its item choice and its shopkeeper's conversation chain. The
// store's state lives in StoreManager.cpp; this file reaches it through the class's operations.

#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/GoldCount.h"
#include "items/stores/StoreManager.h"
#include "screens/totems/UITotemSlotsPop.h"
#include "units/events/ConversationChain.h"

namespace Ruvan {
namespace {

using UIName = RUIManager::UINameEnum;
using Map = RUnitManager::MapPrefabEnum;

// Both strings point at literals, so a Shopkeeper can be returned by value and nothing has to be
// freed.
struct Shopkeeper {
    const char* name;
    const char* avatar;
    // The base number that UpdateNpcEvent hands to ConversationChain::Choose; the named store maps
    // stand 10000 apart, from 60000 to 110000.
    std::int32_t chain;
};

// One table keeps name, avatar and chain base together, so the three getters below cannot disagree
// about who keeps the current store. A scene without its own case gets the ordinary shopkeeper and
// kNormalChain.
Shopkeeper ShopkeeperOf(Map scene) {
    switch (scene) {
        case Map::FireStoreMap:
            return {"CHAR_NAME_HERAK", "Avatar_Herak", 60000};
        case Map::IceStoreMap:
            return {"CHAR_NAME_THALES", "Avatar_Thales", 70000};
        case Map::ElectricStoreMap:
            return {"CHAR_NAME_DEMOK", "Avatar_Demok", 80000};
        case Map::PiggyStoreMap:
            return {"CHAR_NAME_PIGGY", "Avatar_Piggy", 90000};
        case Map::KubiStoreMap:
            return {"CHAR_NAME_KUBI", "Avatar_Kubi", 100000};
        case Map::PlatoStoreMap:
            return {"CHAR_NAME_PLATO", "Avatar_Plato", 110000};
        default:
            return {"SAITE_HARE", "Avatar_Shopkeeper", StoreManager::kNormalChain};
    }
}

// The start colour of the spawn effect by the rarity of what appeared.
engine::Color SpawnColourOf(std::int32_t itemType) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    // An item type without a data row counts as rarity 0, so the null row is never read and the
    // effect still gets a colour.
    switch (static_cast<RItemManager::RItemRarityEnum>(row == nullptr ? 0 : row->Rarity)) {
        case RItemManager::RItemRarityEnum::Rare:
            return {0.25f, 0.75f, 1.0f, 0.6f};
        case RItemManager::RItemRarityEnum::Epic:
            return {0.65f, 0.0f, 1.0f, 0.6f};
        case RItemManager::RItemRarityEnum::Legendary:
            return {1.0f, 0.72f, 0.0f, 0.6f};
        default:
            return {1.0f, 1.0f, 1.0f, 0.6f};
    }
}

}  // namespace

// --- the shopkeeper -----------------------------------------------------------------------------------

std::string StoreManager::GetShopkeeperName() {
    return ShopkeeperOf(RUnitManager::CurrentScene()).name;
}

std::string StoreManager::GetShopkeeperAvatarName() {
    return ShopkeeperOf(RUnitManager::CurrentScene()).avatar;
}

std::int32_t StoreManager::GetShopkeeperChainBase() {
    return ShopkeeperOf(RUnitManager::CurrentScene()).chain;
}

// The conversation id and the new-talk flag come from the same choice and are stored together; the
// mark over the shopkeeper is then drawn from the stored flag, so the two agree.
void StoreManager::UpdateNpcEvent() {
    const ConversationChain::Choice choice = ConversationChain::Choose(GetShopkeeperChainBase());
    conversationId = choice.conversationId;
    hasNewTalk = choice.hasNewTalk;
    ConversationChain::ShowAlertMark(ShopKeeper.Get(), hasNewTalk);
}

// Clears the flag along with the mark, so the state does not go on claiming new talk. The chosen
// conversationId stays as it is.
void StoreManager::HideAlertMark() {
    ConversationChain::ShowAlertMark(ShopKeeper.Get(), false);
    hasNewTalk = false;
}

// --- buying -------------------------------------------------------------------------------------------

void StoreManager::ShowWarningText(const std::string& warningText) {
    RUIManager::OpenATips(UIName::UIWarningTip, warningText, {kWarningX, kWarningY});
}

// True means the purchase may go ahead. A bad index or a pool without stock fails silently; too
// few coins or no room fails with a tip on screen. Coins are tested first, so a player short of
// both sees only the money message.
bool StoreManager::Warning() {
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    if (_activeItemIndex < 0 || _activeItemIndex >= kNumSlots || stock == nullptr) return false;
    // The index was checked against kNumSlots rather than the list's length, so a stock list must
    // hold at least kNumSlots entries.
    const std::int32_t id = (*stock)[static_cast<std::size_t>(_activeItemIndex)];
    // Having exactly the price is enough: 100 coins buy an item costing 100, while 99 do not.
    if (GoldCount::Coin() < GetItemPrice(id)) {
        ShowWarningText(engine::Localization::GetTranslation(kNotEnoughMoney));
        return false;
    }
    // Weapons and rings by their hand or an unlocked ring slot, then a free bag cell; active items
    // by their cells; passive items and totems always: the ground items' room test.
    if ((RItemManager::IsWeapon(id) || RItemManager::IsActiveItem(id)) && !DropItemManager::Warning(id)) {
        ShowWarningText(engine::Localization::GetTranslation(kNoBagSpace));
        return false;
    }
    return true;
}

// Ordinary items are paid for at once. A totem, the totem remover and the slot unlocker first open
// the slot pop-up in the matching mode, and payment waits for BuyCurrentItem.
void StoreManager::BuyItem() {
    if (_activeItemIndex < 0) return;
    if (!Warning()) {
        engine::AudioManager::PlaySound(kClickSound);
        return;
    }
    // The list can be dereferenced without a test here because Warning has already returned false
    // for a pool with no stock.
    const std::int32_t id = (*GetStoreItemList(_currentPoolType))[static_cast<std::size_t>(_activeItemIndex)];
    UITotemSlotsPop::UIModeEnum mode{};
    if (RItemManager::IsTotem(id)) {
        mode = UITotemSlotsPop::UIModeEnum::Set;
    } else if (id == kRemoveTotemItem) {
        mode = UITotemSlotsPop::UIModeEnum::Remove;
    } else if (id == kUnlockSlotItem) {
        mode = UITotemSlotsPop::UIModeEnum::Unlock;
    } else {
        Purchase(true);
        return;
    }
    // Paid only once the slot action has succeeded (BuyCurrentItem).
    RUIManager::CloseUI(UIName::UIStoreItemPop);
    const UIData data{{UITotemSlotsPop::kModeKey, mode}};
    RUIManager::OpenUI(UIName::UITotemSlotsPop, &data);
}

// The second half of the purchase begun in BuyItem for totems and the two slot items. Time has
// passed in the pop-up, so the index, the stock, the item and the coins are all tested again
// before anything is taken.
void StoreManager::BuyCurrentItem() {
    if (_activeItemIndex < 0 || _activeItemIndex >= kNumSlots) return;
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    if (stock == nullptr) return;
    // The pop-up was opened on the details shown; the pedestal or the coins may have changed since.
    const std::int32_t id = (*stock)[static_cast<std::size_t>(_activeItemIndex)];
    // EmptySlot marks a sold pedestal with 0, so the first test catches an empty one; the second
    // catches a pedestal whose item differs from the one the details show.
    if (id <= 0 || id != ItemType()) {
        engine::Log::Warning(
            engine::Format("StoreManager: pedestal {0} no longer holds item {1}; nothing is paid",
                           _activeItemIndex, ItemType()));
        return;
    }
    if (GoldCount::Coin() < GetItemPrice(id)) {
        ShowWarningText(engine::Localization::GetTranslation(kNotEnoughMoney));
        return;
    }
    // BuyItem closed the item pop-up before it opened the slot pop-up, so there is none left to
    // close.
    Purchase(false);
}

// Clears both halves of a pedestal: the model in the scene and its entry in the stock. The index
// must lie within the slots, as it is not checked here.
void StoreManager::EmptySlot(std::int32_t index) {
    auto& model = _itemArray[static_cast<std::size_t>(index)];
    if (engine::SceneObject* object = model.Get(); object != nullptr) engine::Destroy(object);
    model = nullptr;
    if (const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType); stock != nullptr) {
        // The stock is reached through a const pointer, so a copy is changed and handed back. The
        // entry becomes 0 rather than being erased, which keeps the other pedestals at their
        // indexes: {5, 7, 9} with slot 1 sold becomes {5, 0, 9}.
        std::vector<std::int32_t> emptied = *stock;
        emptied[static_cast<std::size_t>(index)] = 0;
        SetStoreItemList(_currentPoolType, &emptied);
    }
}

// Takes the payment and hands over the item without testing anything, so a caller must first have
// checked the index, the stock and the coins, as BuyItem and BuyCurrentItem do.
void StoreManager::Purchase(bool closePop) {
    const auto index = static_cast<std::size_t>(_activeItemIndex);
    // The id has to be read before EmptySlot, which overwrites this entry with 0.
    const std::int32_t id = (*GetStoreItemList(_currentPoolType))[index];
    // Paid before the purchase count goes up, so the price cannot be affected by this very
    // purchase. With 500 coins and a price of 120, 380 remain.
    GoldCount::SetCoin(GoldCount::Coin() - GetItemPrice(id));
    ++RUnitManager::PurchaseCount();
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) hero->ObtainAnItem(id, true, false);
    EmptySlot(_activeItemIndex);
    if (closePop) RUIManager::CloseUI(UIName::UIStoreItemPop);
    // The price labels are a separate list that may be shorter than the stock or hold an empty
    // reference; the sale then goes through without a label to blank.
    if (index < ItemPrice.size())
        if (engine::TextMesh* price = ItemPrice[index].Get(); price != nullptr) price->SetText({});
    CleanItemSlot(_activeItemIndex);
    Purchased() = true;
    UpdateRenewIcon();
    engine::AudioManager::PlaySound(kPurchaseSound);
}

// Replaces the whole offer with one chosen item on the middle pedestal. The old models and slots
// are cleared first, then the new stock is stored, and only then are the items created.
void StoreManager::SpecifyItem(std::int32_t itemType) {
    // Pedestals without a model are passed over here, but the next loop cleans every slot whether
    // or not it held something.
    for (std::int32_t i = 0; i < kNumSlots; ++i)
        if (_itemArray[static_cast<std::size_t>(i)].Get() != nullptr) EmptySlot(i);
    for (std::int32_t i = 0; i < kNumSlots; ++i)
        CleanItemSlot(i);
    // The position in the list is the pedestal's index, so the chosen item lands on pedestal 1
    // with a filler on each side; the spawn effect below uses the same index.
    const std::vector<std::int32_t> choice{kChoiceFiller, itemType, kChoiceFiller};
    SetStoreItemList(_currentPoolType, &choice);
    CreateItems();
    AddToShowedList(_currentPoolType, itemType);
    UpdateShowedList(_currentPoolType);
    if (ItemSlots.size() > 1)
        if (engine::SceneObject* pedestal = ItemSlots[1].Get(); pedestal != nullptr)
            if (engine::ParticleSystem* effect =
                    RRenderUtils::SpawnParticle(kSpawnEffect, true, &pedestal->GetTransform());
                effect != nullptr)
                RRenderUtils::SetColor(effect, SpawnColourOf(itemType));
    engine::AudioManager::PlaySound(kRenewSound);
    engine::AudioManager::PlaySound(kClickSound);
}

}  // namespace Ruvan
