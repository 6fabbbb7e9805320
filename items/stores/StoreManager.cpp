/*
 * Stocks, prices and sells the items on a store's pedestals. OnEnable picks the pool by the
 * current scene, then shows the stock it still has or draws a new one; Update turns the pedestals,
 * restocks an empty store and finds the item in reach, which BuyItem and Purchase then act on.
 * Stock, refresh counters and recently shown ids live in shared state and outlast the component,
 * while models and price labels belong to it. These are matched by slot index, so they have to
 * change together. OnEnable must run first, since it creates the stock list that later steps
 * dereference.
 */
#include "items/stores/StoreManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/GoldCount.h"
#include "items/stores/ItemEffectText.h"
#include "npcs/tower/StoneTower.h"
#include "screens/pickup/RarityColors.h"
#include "screens/totems/UITotemSlotsPop.h"
#include "units/events/ConversationChain.h"

namespace Ruvan {
namespace {

// Kept outside the component, so leaving a store map loses none of it. A pool has no entry in the
// maps until something is stored for it.
struct State {
    // Run: the store on show (set when its component starts).
    engine::Ref<StoreManager> Instance;
    // Run: the details of the item in reach for the item pop-up.
    std::string ItemCost;
    std::string ItemName;
    std::string ItemDesc;
    std::string ItemEffect;
    std::string ItemImageName;
    std::int32_t ItemRarity = 0;
    // Also the check BuyCurrentItem makes against the pedestal before it takes coins.
    std::int32_t ItemType = 0;
    // Run: something was bought (ResetStore).
    bool Purchased = false;
    // Run: per store pool, the stocked id of each pedestal, the ages of recently shown items and
    // the refresh counter (ResetStore empties them; the stock lists stay, zeroed).
    std::map<StoreManager::PoolType, std::vector<std::int32_t>> _storeData;
    // Ages by item id: 1 after the draw that showed the item, one more with each later draw. An id
    // that is not listed reads as 0.
    std::map<StoreManager::PoolType, std::map<std::int32_t, std::int32_t>> _showedList;
    // A missing entry is not the same as 0: GetRefreshPrice then charges for all slots, stocked or
    // not.
    std::map<StoreManager::PoolType, std::int32_t> _renewCounts;
};
RManagerState<State> state("StoreManager");

using UIName = RUIManager::UINameEnum;
using Rarity = RItemManager::RItemRarityEnum;

// Ids shown longer ago than this many draws are forgotten.
constexpr std::int32_t kShowedRounds = 5;

std::string Upper(std::string text) {
    // Builds the localization terms; the unsigned char keeps toupper away from negative values,
    // for which it is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A rarity outside the three cases gets the white aura, so an odd table value still shows one.
const char* AuraOf(std::int32_t rarity) {
    switch (static_cast<Rarity>(rarity)) {
        case Rarity::Rare:
            return "ItemAuraBlue";
        case Rarity::Epic:
            return "ItemAuraPurple";
        case Rarity::Legendary:
            return "ItemAuraYellow";
        default:
            return "ItemAuraWhite";
    }
}

// The start colour of the spawn effect by the rarity of what appeared.
engine::Color SpawnColourOf(std::int32_t rarity) {
    // The same three cases as AuraOf, with the same fallback to white; a new rarity has to be
    // added to both.
    switch (static_cast<Rarity>(rarity)) {
        case Rarity::Rare:
            return {0.25f, 0.75f, 1.0f, 0.6f};
        case Rarity::Epic:
            return {0.65f, 0.0f, 1.0f, 0.6f};
        case Rarity::Legendary:
            return {1.0f, 0.72f, 0.0f, 0.6f};
        default:
            return {1.0f, 1.0f, 1.0f, 0.6f};
    }
}

// A screen that cannot be found counts as closed.
bool IsOnScreen(UIName name) {
    const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

// The term, or empty.
std::string T(const std::string& term) {
    std::string text;
    if (!engine::Localization::TryGetTranslation(term, text)) return {};
    return text;
}

// Points at string literals only, so it can be returned by value and owns nothing.
struct Shopkeeper {
    const char* name;
    const char* avatar;
    std::int32_t chain;
};

// Name, avatar and chain base come from one row, so they cannot drift apart; scenes without a case
// of their own share the ordinary shopkeeper.
Shopkeeper ShopkeeperOf(RUnitManager::MapPrefabEnum scene) {
    switch (scene) {
        case RUnitManager::MapPrefabEnum::FireStoreMap:
            return {"CHAR_NAME_HERAK", "Avatar_Herak", 60000};
        case RUnitManager::MapPrefabEnum::IceStoreMap:
            return {"CHAR_NAME_THALES", "Avatar_Thales", 70000};
        case RUnitManager::MapPrefabEnum::ElectricStoreMap:
            return {"CHAR_NAME_DEMOK", "Avatar_Demok", 80000};
        case RUnitManager::MapPrefabEnum::PiggyStoreMap:
            return {"CHAR_NAME_PIGGY", "Avatar_Piggy", 90000};
        case RUnitManager::MapPrefabEnum::KubiStoreMap:
            return {"CHAR_NAME_KUBI", "Avatar_Kubi", 100000};
        case RUnitManager::MapPrefabEnum::PlatoStoreMap:
            return {"CHAR_NAME_PLATO", "Avatar_Plato", 110000};
        default:
            return {"SAITE_HARE", "Avatar_Shopkeeper", StoreManager::kNormalChain};
    }
}

}  // namespace

// --- the stock of the run -------------------------------------------------------------------------

StoreManager* StoreManager::Instance() {
    return state->Instance.Get();
}

// Scene ids from FireStoreMap to PlatoStoreMap turn into pools by a fixed offset, so both enums
// must keep the same order and spacing over that range. Other scenes use the normal pool.
StoreManager::PoolType StoreManager::GetPoolType(MapPrefabEnum scene) {
    const auto id = static_cast<std::int32_t>(scene);
    if (id >= static_cast<std::int32_t>(MapPrefabEnum::FireStoreMap) &&
        id <= static_cast<std::int32_t>(MapPrefabEnum::PlatoStoreMap))
        return static_cast<PoolType>(id - 71);
    return PoolType::NormalStore;
}

// Null means the pool was never stocked; a list of zeros means its pedestals are empty. The
// pointer stays valid when other pools are added, as map entries do not move.
std::vector<std::int32_t>* StoreManager::GetStoreItemList(PoolType poolType) {
    auto it = state->_storeData.find(poolType);
    return it == state->_storeData.end() ? nullptr : &it->second;
}

// Leaves exactly kSlotCount entries whatever comes in: missing ones are 0 and surplus ones are
// dropped, which lets other methods index by slot without a size check. The list is zeroed before
// the copy, so the argument must not be the pool's own list.
void StoreManager::SetStoreItemList(PoolType poolType, const std::vector<std::int32_t>* itemArray) {
    std::vector<std::int32_t>& list = state->_storeData[poolType];
    list.assign(kSlotCount, 0);
    if (itemArray == nullptr) return;
    const std::size_t count = std::min<std::size_t>(kSlotCount, itemArray->size());
    std::copy_n(itemArray->begin(), count, list.begin());
}

// Reads a missing counter as 0; ask HasRenewCount where the difference matters.
std::int32_t StoreManager::GetRenewCount(PoolType poolType) {
    auto it = state->_renewCounts.find(poolType);
    return it == state->_renewCounts.end() ? 0 : it->second;
}

bool StoreManager::HasRenewCount(PoolType poolType) {
    return state->_renewCounts.contains(poolType);
}

void StoreManager::SetRenewCount(PoolType poolType, std::int32_t value) {
    state->_renewCounts[poolType] = value;
}

// Counts only pools that already have an entry, which OnEnable makes on the first visit.
void StoreManager::IncreaseRenewCounts() {
    for (auto& [pool, count] : state->_renewCounts)
        ++count;
}

// Zeroing the lists instead of erasing them keeps their size and any pointer to them. The next
// OnEnable finds no id above 0 and draws afresh.
void StoreManager::ResetStore() {
    for (auto& [pool, list] : state->_storeData)
        std::fill(list.begin(), list.end(), 0);
    state->_renewCounts.clear();
    state->_showedList.clear();
    state->Purchased = false;
}

std::int32_t StoreManager::GetShowedItemRound(PoolType poolType, std::int32_t itemID) {
    auto pool = state->_showedList.find(poolType);
    if (pool == state->_showedList.end()) return 0;
    auto it = pool->second.find(itemID);
    return it == pool->second.end() ? 0 : it->second;
}

// Restarts the age even for an id already listed. UpdateShowedList has to follow, because an age
// of 0 looks the same as never shown and would leave the item at full weight.
void StoreManager::AddToShowedList(PoolType poolType, std::int32_t itemID) {
    state->_showedList[poolType][itemID] = 0;
}

void StoreManager::UpdateShowedList(PoolType poolType) {
    std::map<std::int32_t, std::int32_t>& list = state->_showedList[poolType];
    for (auto it = list.begin(); it != list.end();) {
        // The age rises before the test, so an id passes through 1 to 5 and is dropped on reaching
        // 6. erase hands back the next entry, which is why only the other branch steps forward.
        if (++it->second > kShowedRounds) {
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Hands out the shared flag itself, so a write through the reference counts at once. It ends the
// free refreshes of a new run.
bool& StoreManager::Purchased() {
    return state->Purchased;
}
std::string& StoreManager::ItemCost() {
    return state->ItemCost;
}
std::string& StoreManager::ItemName() {
    return state->ItemName;
}
std::string& StoreManager::ItemDesc() {
    return state->ItemDesc;
}
std::string& StoreManager::ItemEffect() {
    return state->ItemEffect;
}
std::string& StoreManager::ItemImageName() {
    return state->ItemImageName;
}
std::int32_t& StoreManager::ItemRarity() {
    return state->ItemRarity;
}
std::int32_t& StoreManager::ItemType() {
    return state->ItemType;
}

// Returns the whole list of effect lines, not the second description alone.
std::string StoreManager::GetItemEffectString2(const RItemDataData& row) {
    return ItemEffectText::Build(row);
}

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

// The conversation and the alert mark come from the same choice, so the mark shows exactly when
// the chosen talk is new.
void StoreManager::UpdateNpcEvent() {
    const ConversationChain::Choice choice = ConversationChain::Choose(GetShopkeeperChainBase());
    conversationId = choice.conversationId;
    hasNewTalk = choice.hasNewTalk;
    ConversationChain::ShowAlertMark(ShopKeeper.Get(), hasNewTalk);
}

// conversationId stays, so the chosen talk can still be held after the mark is gone.
void StoreManager::HideAlertMark() {
    ConversationChain::ShowAlertMark(ShopKeeper.Get(), false);
    hasNewTalk = false;
}

// --- the store on show --------------------------------------------------------------------------------

void StoreManager::OnEnable() {
    _currentPoolType = GetPoolType(RUnitManager::CurrentScene());
    // Both entries are made only when missing; setting them again would wipe the stock and the
    // counter of an earlier visit.
    if (GetStoreItemList(_currentPoolType) == nullptr) SetStoreItemList(_currentPoolType, nullptr);
    if (!HasRenewCount(_currentPoolType)) SetRenewCount(_currentPoolType, 0);
    const std::vector<std::int32_t>& stock = *GetStoreItemList(_currentPoolType);
    // One id left from an earlier visit is enough to show the old stock again, so leaving and
    // coming back does not give a new draw for free.
    if (std::any_of(stock.begin(), stock.end(), [](std::int32_t id) { return id > 0; })) {
        CreateItems();
    } else {
        ReloadAllItem();
    }
    UpdateRenewIcon();
    UpdateNpcEvent();
    _emptyTimer = 0.0f;
    _autoRefreshStopped = false;
    // Saved after the stock is settled. A run just loaded is not written back at once; clearing
    // the flag below lets the next entry save again.
    if (!RUnitManager::IsNewRun() && !RUnitManager::isLoadRun()) RUnitManager::SaveRunData();
    RUnitManager::isLoadRun() = false;
}

void StoreManager::Start() {
    // The store started last is the registered one.
    state->Instance = this;
}

void StoreManager::OnDestroy() {
    // Another store may have registered in the meantime; its entry must survive this one's end.
    if (state->Instance.Get() == this) state->Instance = nullptr;
}

void StoreManager::Update() {
    const float dt = engine::Time::DeltaTime();
    for (const engine::Ref<engine::Transform>& slot : ItemSlots)
        if (engine::Transform* pedestal = slot.Get(); pedestal != nullptr)
            pedestal->Rotate({0.0f, kPedestalTurnSpeed * dt, 0.0f});
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    // The timer counts unbroken time without stock: one stocked slot sets it back to 0.
    if (stock != nullptr &&
        std::any_of(stock->begin(), stock->end(), [](std::int32_t id) { return id > 0; })) {
        _emptyTimer = 0.0f;
    } else if (!_autoRefreshStopped && (_emptyTimer += dt) > kEmptyRefreshDelay) {
        // A bought-out store restocks itself for free; one whose pool is used up stops trying until
        // the hero comes in again.
        _emptyTimer = 0.0f;
        // Costs nothing because the refresh price counts stocked pedestals and there are none.
        ResetItem();
        // Asked again after the draw: still no id means the pool had nothing to give, and without
        // the stop the store would retry, sounds included, after each delay.
        const std::vector<std::int32_t>* drawn = GetStoreItemList(_currentPoolType);
        _autoRefreshStopped =
            std::none_of(drawn->begin(), drawn->end(), [](std::int32_t id) { return id > 0; });
    }
    // Turning and restocking work without a hero, but the reach test dereferences it.
    if (RPlayer::Instance() == nullptr) return;
    UpdateItemInReach();
}

void StoreManager::UpdateItemInReach() {
    RPlayer* hero = RPlayer::Instance();
    const engine::Vector3 at = hero->GetObject().GetTransform().GetPosition();
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    // Found anew each frame, with -1 for nothing in reach. The loop stops at the first hit, so of
    // two pedestals in reach the lower index wins, even when the other is nearer.
    _activeItemIndex = -1;
    for (int i = 0; i < kSlotCount && stock != nullptr; ++i) {
        const engine::SceneObject* model = _itemArray[static_cast<std::size_t>(i)].Get();
        // An id alone is not enough: without a model there is no position to measure from, and the
        // item cannot be reached.
        if ((*stock)[static_cast<std::size_t>(i)] <= 0 || model == nullptr) continue;
        if (glm::distance(model->GetTransform().GetPosition(), at) >= kPedestalReach) continue;
        _activeItemIndex = i;
        break;
    }
    if (_activeItemIndex < 0) {
        if (IsOnScreen(UIName::UIStoreItemPop)) RUIManager::CloseUI(UIName::UIStoreItemPop);
        return;
    }
    if (IsOnScreen(UIName::UIStoreItemPop)) return;
    // These states only hold back opening; closing is handled above and works in them too.
    if (IsOnScreen(UIName::UIStoreShopPop) || RUnitManager::IsTimePaused() || !hero->unitState.isInWalking)
        return;
    // Filled before the pop-up opens, so that it finds this item's details and not those of the
    // last one.
    FillDetails((*stock)[static_cast<std::size_t>(_activeItemIndex)]);
    RUIManager::CloseUI(UIName::UISelectItemPop);
    RUIManager::OpenUI(UIName::UIStoreItemPop);
}

void StoreManager::FillDetails(std::int32_t itemType) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    if (row == nullptr) return;
    // Upper case is for the terms only; the image name keeps the table's spelling.
    const std::string name = Upper(row->Name);
    state->ItemCost = std::to_string(GetItemPrice(itemType));
    state->ItemImageName = row->Name;
    state->ItemName = T("ITEM_NAME_" + name);
    state->ItemDesc = T("ITEM_DESC_" + name);
    state->ItemEffect = GetItemEffectString2(*row);
    state->ItemRarity = row->Rarity;
    state->ItemType = itemType;
}

// Starts from the table price, replaces or scales it for a few ids, then applies the hero's
// discount and rings. It is worked out anew from the hero and the tower on each call, so two calls
// can differ once the hero owns one more.
std::int32_t StoreManager::GetItemPrice(std::int32_t itemType) const {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    const RPlayer* hero = RPlayer::Instance();
    const float tablePrice = row == nullptr ? 0.0f : static_cast<float>(row->Price);
    const int owned = hero == nullptr ? 0 : hero->GetOwnedItemCount(itemType);
    float p = tablePrice;
    switch (itemType) {
        // One coin per missing hit point: a tower at 380 of 500 costs 120 before discounts.
        // Without a tower this is 0, which the lower limit at the end lifts to 1.
        case kRepairTowerItem: {
            StoneTower* tower = RUnitManager::StoneTower().Get();
            p = tower == nullptr ? 0.0f : tower->GetMaxHP() - tower->GetHP();
            break;
        }
        // Doubles with each one owned: a table price of 50 with three owned gives 50 x 8 = 400.
        case kDoublingItem:
        case kRingSlotItem:
            p = tablePrice * std::exp2(static_cast<float>(owned));
            break;
        case kBagCellItem: {
            // 1, 2, 3, 5, 8, ...: each term the sum of the two before it.
            float a = 1.0f;
            float b = 2.0f;
            // With three owned the pair moves from 1, 2 to 2, 3, then 3, 5, then 5, 8, and the
            // price is 5. The table price plays no part.
            for (int i = 0; i < owned; ++i) {
                const float next = a + b;
                a = b;
                b = next;
            }
            p = a;
            break;
        }
        // Grows evenly: a table price of 30 with two owned gives 30 x 3 = 90.
        case kUnlockSlotItem:
            p = tablePrice * static_cast<float>(owned + 1);
            break;
        default:
            break;
    }
    // The discount is a signed share, negative for cheaper, and the rings take off whole coins
    // after it. A price of 50 with a discount of -0.2 and one ring gives 50 x 0.8 - 1 = 39.
    const float discount = hero == nullptr ? 0.0f : hero->storeDiscount;
    const float rings = hero == nullptr ? 0.0f : static_cast<float>(hero->CheckEquipment(kDiscountRing));
    // Nearest integer, halves to even (the default rounding mode).
    const float price = std::nearbyint(p * (1.0f + discount) - rings);
    // Discounts and rings can push the result to 0 or below; an item still costs one coin.
    return std::max(1, static_cast<std::int32_t>(price));
}

// Null both for an index out of range and for a slot without a model.
engine::SceneObject* StoreManager::ItemModel(int index) const {
    if (index < 0 || index >= kSlotCount) return nullptr;
    return _itemArray[static_cast<std::size_t>(index)].Get();
}

// Clears the model and the stocked id, but not the price label or the effects on the pedestal,
// which callers handle themselves. The index is not checked and must lie within the slots.
void StoreManager::EmptySlot(int index) {
    auto& model = _itemArray[static_cast<std::size_t>(index)];
    if (engine::SceneObject* object = model.Get(); object != nullptr) engine::Destroy(object);
    model = nullptr;
    if (std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType); stock != nullptr)
        (*stock)[static_cast<std::size_t>(index)] = 0;
}

// Takes whatever still hangs on the pedestal, auras and spawn effects included. Particles are
// handed back through DespawnParticle, other children are destroyed.
void StoreManager::CleanItemSlot(int index) {
    if (index < 0 || index >= static_cast<int>(ItemSlots.size())) return;
    engine::Transform* pedestal = ItemSlots[static_cast<std::size_t>(index)].Get();
    if (pedestal == nullptr) return;
    // Collected first, because removing a child while walking the pedestal's own list could
    // disturb the walk.
    std::vector<engine::SceneObject*> children;
    for (engine::Transform* child : pedestal->Children())
        children.push_back(&child->GetObject());
    for (engine::SceneObject* child : children) {
        if (auto* particle = child->GetComponent<engine::ParticleSystem>(); particle != nullptr) {
            RRenderUtils::DespawnParticle(particle);
        } else {
            engine::Destroy(child);
        }
    }
}

void StoreManager::ReloadAllItem() {
    for (int i = 0; i < kSlotCount; ++i)
        if (_itemArray[static_cast<std::size_t>(i)].Get() != nullptr) EmptySlot(i);
    for (int i = 0; i < kSlotCount; ++i)
        CleanItemSlot(i);
    // A new draw starts the wait for a free refresh again; a pool without a counter is not given
    // one here.
    if (HasRenewCount(_currentPoolType)) SetRenewCount(_currentPoolType, 0);
    // The draw reads the ages left by earlier draws, so the new ids are marked only after it.
    // Ageing comes last and takes them from 0 to 1, which bars them from the next draw.
    CreateItemTypes();
    CreateItems();
    for (std::int32_t id : *GetStoreItemList(_currentPoolType))
        if (id > 0) AddToShowedList(_currentPoolType, id);
    UpdateShowedList(_currentPoolType);
}

void StoreManager::CreateItemTypes() {
    if (GetStoreItemList(_currentPoolType) == nullptr) SetStoreItemList(_currentPoolType, nullptr);
    std::vector<std::int32_t>& stock = *GetStoreItemList(_currentPoolType);
    std::vector<RItemManager::PoolItem> items;
    RItemManager::CreateRuntimeItemPool(_currentPoolType, items);
    // Recently shown items come back a fifth of their weight per draw; the latest draw's not at all.
    for (RItemManager::PoolItem& item : items) {
        const std::int32_t round = GetShowedItemRound(_currentPoolType, item.id);
        // With a weight of 100, age 1 gives 0, age 2 gives 20 and age 5 gives 80. Age 0 means not
        // listed and keeps the full 100.
        if (round >= 1)
            item.weight = static_cast<std::int32_t>(std::floor(
                std::min(static_cast<float>(round - 1) * 0.2f, 1.0f) * static_cast<float>(item.weight)));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Summed again for each slot, since the entry drawn before is gone from the list.
        std::int32_t sum = 0;
        for (const RItemManager::PoolItem& item : items)
            sum += std::max(0, item.weight);
        // Nothing left to draw: the slot gets no new id, and a small pool can leave pedestals
        // empty.
        if (sum <= 0) continue;
        const std::int32_t id = RItemManager::DrawFromPool(items, sum);
        auto it = std::find_if(items.begin(), items.end(), [id](const RItemManager::PoolItem& item) {
            return item.id == id && item.weight > 0;
        });
        // An answer that matches no weighted entry fills nothing. A match is removed below, so one
        // entry cannot fill two slots.
        if (it == items.end()) continue;
        stock[static_cast<std::size_t>(slot)] = id;
        items.erase(it);
    }
}

void StoreManager::CreateItems() {
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    if (stock == nullptr) return;
    for (int i = 0; i < kSlotCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The label and pedestal lists are set up outside this code and may be shorter than the
        // slot count; a slot can lack either and the other is still served.
        engine::TextMesh* price = index < ItemPrice.size() ? ItemPrice[index].Get() : nullptr;
        engine::Transform* pedestal = index < ItemSlots.size() ? ItemSlots[index].Get() : nullptr;
        const std::int32_t id = (*stock)[index];
        const RItemDataData* row = id > 0 ? RDataSaver::RItemDataDic().TryGet(id) : nullptr;
        // An id without a table row is treated like an empty slot, and its label is blanked.
        if (row == nullptr) {
            if (price != nullptr) price->SetText({});
            continue;
        }
        if (pedestal != nullptr) {
            if (const auto prefab = RAssetManager::LoadPrefab(row->Name); prefab != nullptr) {
                // The new model replaces the slot's reference without destroying what was there,
                // so the slot has to be emptied first, as ReloadAllItem and SpecifyItem do.
                engine::SceneObject* model = engine::Instantiate(*prefab, pedestal, false);
                model->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                RItemManager::NormalizeItemSize(id, model->GetTransform(), pedestal->GetLocalScale().x);
                _itemArray[index] = model;
            }
        }
        if (price != nullptr) price->SetText(std::to_string(GetItemPrice(id)));
        // The Kubi store shows its items plain.
        if (_currentPoolType == PoolType::KubiStore) continue;
        // Spawned on the pedestal, where CleanItemSlot finds and removes it later.
        if (pedestal != nullptr)
            if (engine::ParticleSystem* aura =
                    RRenderUtils::SpawnParticle(AuraOf(row->Rarity), false, pedestal);
                aura != nullptr)
                aura->GetTransform().Rotate({-90.0f, 0.0f, 0.0f});
        if (price != nullptr) {
            const engine::Color tint = RarityColors::Of(row->Rarity, price->GetColor());
            price->SetColor(tint);
        }
    }
}

void StoreManager::UpdateRenewIcon() {
    // Least form: the free-refresh icon comes with the store's refresh.
}

// The tests run in order of precedence. A new run refreshes for free until the first purchase;
// otherwise a missing counter costs the full price and a counter above 1 nothing, so the second
// IncreaseRenewCounts after a draw makes it free. In between, each stocked pedestal is charged:
// two items cost twice kRefreshPrice, an empty store 0.
std::int32_t StoreManager::GetRefreshPrice(PoolType poolType) {
    if (RUnitManager::IsNewRun() && !state->Purchased) return 0;
    if (!HasRenewCount(poolType)) return kRefreshPrice * kSlotCount;
    if (GetRenewCount(poolType) > 1) return 0;
    const std::vector<std::int32_t>* stock = GetStoreItemList(poolType);
    if (stock == nullptr) return 0;
    return kRefreshPrice * static_cast<std::int32_t>(std::count_if(stock->begin(), stock->end(),
                                                                   [](std::int32_t id) { return id > 0; }));
}

bool StoreManager::ShopWarning() {
    // True means the refresh can be paid for; having exactly the price is enough. The tip appears
    // only on the false path.
    if (GoldCount::Coin() >= GetRefreshPrice()) return true;
    RUIManager::OpenATips(UIName::UIWarningTip, engine::Localization::GetTranslation(kNotEnoughMoney),
                          {0.0f, 0.0f});
    return false;
}

void StoreManager::ResetItem() {
    if (ShopWarning()) {
        // Paid before the reload, because the price depends on the old stock and the old counter,
        // and ReloadAllItem changes both.
        GoldCount::SetCoin(GoldCount::Coin() - GetRefreshPrice());
        // The free refreshes of a new run are left out of the count of renewals.
        const bool firstStore = RUnitManager::IsNewRun() && !state->Purchased;
        if (!firstStore) ++RUnitManager::RenewStoreCount();
        ReloadAllItem();
        const std::vector<std::int32_t>& stock = *GetStoreItemList(_currentPoolType);
        // The effects come after the reload, whose cleaning of the pedestals would remove them.
        for (std::size_t i = 0; i < ItemSlots.size() && i < stock.size(); ++i) {
            engine::Transform* pedestal = ItemSlots[i].Get();
            if (pedestal == nullptr) continue;
            if (engine::ParticleSystem* effect = RRenderUtils::SpawnParticle(kSpawnEffect, true, pedestal);
                effect != nullptr) {
                const RItemDataData* row =
                    stock[i] > 0 ? RDataSaver::RItemDataDic().TryGet(stock[i]) : nullptr;
                // A pedestal that stayed empty gets the effect too, coloured as rarity 0.
                RRenderUtils::SetColor(effect, SpawnColourOf(row == nullptr ? 0 : row->Rarity));
            }
        }
        UpdateRenewIcon();
        if (!RUnitManager::IsNewRun()) RUnitManager::SaveRunData();
        engine::AudioManager::PlaySound(kRenewSound);
    }
    // Played on a refusal as well, and on an automatic restock.
    engine::AudioManager::PlaySound(kClickSound);
}

// --- buying -----------------------------------------------------------------------------------------

void StoreManager::ShowWarningText(const std::string& warningText) {
    RUIManager::OpenATips(UIName::UIWarningTip, warningText, {kWarningX, kWarningY});
}

// True means the purchase may go on. Each refusal for coins or room shows its own text, while a
// missing selection fails silently.
bool StoreManager::Warning() {
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    if (_activeItemIndex < 0 || _activeItemIndex >= kSlotCount || stock == nullptr) return false;
    const std::int32_t id = (*stock)[static_cast<std::size_t>(_activeItemIndex)];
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

void StoreManager::BuyItem() {
    if (_activeItemIndex < 0) return;
    if (!Warning()) {
        engine::AudioManager::PlaySound(kClickSound);
        return;
    }
    const std::int32_t id = (*GetStoreItemList(_currentPoolType))[static_cast<std::size_t>(_activeItemIndex)];
    // Totems and the two slot items need a choice in the totem pop-up before anything is paid;
    // other items are bought on the spot.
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
    // A local that lives only until this method returns.
    const UIData data{{UITotemSlotsPop::kModeKey, mode}};
    RUIManager::OpenUI(UIName::UITotemSlotsPop, &data);
}

void StoreManager::BuyCurrentItem() {
    if (_activeItemIndex < 0 || _activeItemIndex >= kSlotCount) return;
    const std::vector<std::int32_t>* stock = GetStoreItemList(_currentPoolType);
    if (stock == nullptr) return;
    // The pop-up was opened on the details shown; the pedestal or the coins may have changed since.
    const std::int32_t id = (*stock)[static_cast<std::size_t>(_activeItemIndex)];
    // ItemType is the item whose details were shown. A slot sold in the meantime holds 0 and is
    // refused by the first test, a restocked one by the second.
    if (id <= 0 || id != state->ItemType) {
        engine::Log::Warning(
            engine::Format("StoreManager: pedestal {0} no longer holds item {1}; nothing is paid",
                           _activeItemIndex, state->ItemType));
        return;
    }
    // Asked again, since BuyItem compared coins and price before the slot action took place.
    if (GoldCount::Coin() < GetItemPrice(id)) {
        ShowWarningText(engine::Localization::GetTranslation(kNotEnoughMoney));
        return;
    }
    // BuyItem has already closed the item pop-up on this path.
    Purchase(false);
}

// Checks neither coins nor index; both callers do that first.
void StoreManager::Purchase(bool closePop) {
    const auto index = static_cast<std::size_t>(_activeItemIndex);
    // Copied before EmptySlot sets the stocked id to 0.
    const std::int32_t id = (*GetStoreItemList(_currentPoolType))[index];
    // Paid before the hero obtains the item, because some prices rise with the number owned: a
    // doubling item would otherwise be charged at its next step.
    GoldCount::SetCoin(GoldCount::Coin() - GetItemPrice(id));
    ++RUnitManager::PurchaseCount();
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) hero->ObtainAnItem(id, true, false);
    EmptySlot(_activeItemIndex);
    if (closePop) RUIManager::CloseUI(UIName::UIStoreItemPop);
    if (index < ItemPrice.size())
        if (engine::TextMesh* price = ItemPrice[index].Get(); price != nullptr) price->SetText({});
    // EmptySlot took only the model; this removes the aura that still marks the pedestal.
    CleanItemSlot(_activeItemIndex);
    // From here on a refresh in a new run follows the ordinary price rules.
    state->Purchased = true;
    UpdateRenewIcon();
    engine::AudioManager::PlaySound(kPurchaseSound);
}

// Puts one given item on show in place of the present stock, with no draw and no payment; the
// refresh counter stays as it is.
void StoreManager::SpecifyItem(std::int32_t itemType) {
    for (int i = 0; i < kSlotCount; ++i)
        if (_itemArray[static_cast<std::size_t>(i)].Get() != nullptr) EmptySlot(i);
    for (int i = 0; i < kSlotCount; ++i)
        CleanItemSlot(i);
    // The item goes to index 1 with a filler on each side; the effect below uses the same index
    // and must move with it.
    const std::vector<std::int32_t> choice{kChoiceFiller, itemType, kChoiceFiller};
    SetStoreItemList(_currentPoolType, &choice);
    CreateItems();
    // Only the given item is marked as shown, the fillers are not. Ageing follows at once, as in
    // ReloadAllItem, so that the mark counts in the next draw.
    AddToShowedList(_currentPoolType, itemType);
    UpdateShowedList(_currentPoolType);
    if (ItemSlots.size() > 1)
        if (engine::Transform* pedestal = ItemSlots[1].Get(); pedestal != nullptr)
            if (engine::ParticleSystem* effect = RRenderUtils::SpawnParticle(kSpawnEffect, true, pedestal);
                effect != nullptr) {
                const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
                RRenderUtils::SetColor(effect, SpawnColourOf(row == nullptr ? 0 : row->Rarity));
            }
    engine::AudioManager::PlaySound(kRenewSound);
    engine::AudioManager::PlaySound(kClickSound);
}

// ItemSlots and ItemPrice are paired by index, so both lists must be filled in the same order.
STONETOWER_COMPONENT(StoreManager, c) {
    c.Field("ItemSlots", &StoreManager::ItemSlots)
        .Field("ShopKeeper", &StoreManager::ShopKeeper)
        .Field("ItemPrice", &StoreManager::ItemPrice);
}

}  // namespace Ruvan
