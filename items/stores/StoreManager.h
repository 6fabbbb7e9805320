#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/model/RItemManager.h"
#include "units/manager/RUnitManager.h"

namespace engine {
class SceneObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace Ruvan {

struct RItemDataData;

// The store of the store map on show, and the stock of every store pool for the run. One component
// on each store map, with three pedestals, a price text under each and the shopkeeper model; the
// stock, the recently shown items and the refresh counters are static, so a store shows the same
// stock each time the hero comes back until it is refreshed or bought out.
//
// Here: the stock per pool, its draw and display, prices, the refresh, buying at a pedestal and the
// item choice, the shopkeeper's name and conversation chain, and the effect text of an item. Still
// to come with the store's pop-ups: the free-refresh icon, the shopkeeper pop-up's opening and the
// store's tutorials.
class StoreManager : public engine::Component {
  public:
    using PoolType = RItemManager::RItemPoolTypeEnum;
    using MapPrefabEnum = RUnitManager::MapPrefabEnum;

    static constexpr int kSlotCount = 3;
    // The item the choice puts either side of the chosen one (it restores 1 health).
    static constexpr std::int32_t kChoiceFiller = 30058;
    // Items whose buying needs a totem slot, which the totem-slot pop-up completes.
    static constexpr std::int32_t kUnlockSlotItem = 30105;
    static constexpr std::int32_t kRemoveTotemItem = 30106;
    // Items whose price follows their owned count or the tower.
    static constexpr std::int32_t kRepairTowerItem = 30065;
    static constexpr std::int32_t kDoublingItem = 30066;
    static constexpr std::int32_t kBagCellItem = 30101;
    static constexpr std::int32_t kRingSlotItem = 30102;
    static constexpr std::int32_t kDiscountRing = 20700;
    // The pedestal in reach, and how long the pedestals may stay empty before a free refresh.
    static constexpr float kPedestalReach = 2.0f;
    static constexpr float kShopkeeperReach = 2.5f;
    static constexpr float kEmptyRefreshDelay = 0.6f;
    static constexpr float kPedestalTurnSpeed = 40.0f;
    static constexpr std::int32_t kRefreshPrice = 10;
    static constexpr const char* kAlertMark = "AlertMark";
    static constexpr const char* kRenewIcon = "RenewIcon";
    static constexpr const char* kSpawnEffect = "ItemSpawn";
    static constexpr const char* kClickSound = "button_click";
    static constexpr const char* kPurchaseSound = "purchase_done";
    static constexpr const char* kRenewSound = "renew_items";
    static constexpr const char* kNotEnoughMoney = "WARNING_NOT_ENOUGH_MONEY";
    static constexpr const char* kNoBagSpace = "WARNING_NO_BAG_SPACE";
    // The warning tip's place on the canvas.
    static constexpr float kWarningX = 0.0f;
    static constexpr float kWarningY = 420.0f;
    // The shopkeepers' chains start at these event ids, one per store map 100 to 106.
    static constexpr std::int32_t kNormalChain = 50000;

    // --- the stock of the run (static) ---------------------------------------------------------

    // The store on show, or null.
    static StoreManager* Instance();
    // The store pool of a map: 101 to 106 give the map id minus 71, any other the normal store.
    static PoolType GetPoolType(MapPrefabEnum scene);
    // The pool's three stocked ids (0 = empty), or null when the pool has none.
    static std::vector<std::int32_t>* GetStoreItemList(PoolType poolType);
    // Three zeros (made when absent), then the first three entries of `itemArray` (null: none).
    static void SetStoreItemList(PoolType poolType, const std::vector<std::int32_t>* itemArray);
    // The pool's refresh counter, 0 without one; setting makes it.
    static std::int32_t GetRenewCount(PoolType poolType);
    static bool HasRenewCount(PoolType poolType);
    static void SetRenewCount(PoolType poolType, std::int32_t value);
    // Every counter one up: a wave has started.
    static void IncreaseRenewCounts();
    // A run's end: every stocked id 0, the counters and shown lists gone, nothing purchased.
    static void ResetStore();
    // The age of an item in the pool's shown list (0: not listed), listing it, ageing the list.
    static std::int32_t GetShowedItemRound(PoolType poolType, std::int32_t itemID);
    static void AddToShowedList(PoolType poolType, std::int32_t itemID);
    static void UpdateShowedList(PoolType poolType);
    // Something has been bought in a store during this run.
    static bool& Purchased();
    // The details of the item in reach, for the item pop-up.
    static std::string& ItemCost();
    static std::string& ItemName();
    static std::string& ItemDesc();
    static std::string& ItemEffect();
    static std::string& ItemImageName();
    static std::int32_t& ItemRarity();
    static std::int32_t& ItemType();

    // The effect text of an item row (see ItemEffectText).
    static std::string GetItemEffectString2(const RItemDataData& row);

    // --- the shopkeeper (static: by the current map) --------------------------------------------

    // The name term and avatar sprite of the current map's shopkeeper.
    static std::string GetShopkeeperName();
    static std::string GetShopkeeperAvatarName();
    // The first event id of the current map's conversation chain.
    static std::int32_t GetShopkeeperChainBase();

    // --- the store on show ----------------------------------------------------------------------

    // The pedestals, slot 0, 1, 2.
    std::vector<engine::Ref<engine::Transform>> ItemSlots;
    // The shopkeeper model, with its children "RenewIcon" and "AlertMark".
    engine::Ref<engine::SceneObject> ShopKeeper;
    // The price text of each pedestal.
    std::vector<engine::Ref<engine::TextMesh>> ItemPrice;
    // The shopkeeper's conversation: the event the chat opens and whether it is unread.
    std::int32_t conversationId = 0;
    bool hasNewTalk = false;

    // The store's entry steps: its pool, the kept stock shown (or a new one drawn), the chain, the
    // run saved unless it is new or has just been continued.
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // The pedestals turn; an empty store refreshes itself; the item in reach opens its pop-up.
    void Update() override;

    PoolType GetCurrentPoolType() const { return _currentPoolType; }
    // The price of an item in this store, at least 1.
    std::int32_t GetItemPrice(std::int32_t itemType) const;
    // Draws three new items for the pedestals and shows them.
    void ReloadAllItem();
    void CreateItemTypes();
    void CreateItems();
    // The pedestal's auras back to the pool, every other child destroyed.
    void CleanItemSlot(int index);
    // The free-refresh icon (least form: nothing shows it yet).
    void UpdateRenewIcon();
    // The refresh price: free in the first store until something is bought and once two waves
    // have started since the draw, else 10 per stocked pedestal (30 for a pool never drawn).
    static std::int32_t GetRefreshPrice(PoolType poolType);
    std::int32_t GetRefreshPrice() const { return GetRefreshPrice(_currentPoolType); }
    // The coins cover the refresh; else the warning tip.
    bool ShopWarning();
    // The refresh: paid, a new draw with its effects, the run saved outside a new run.
    void ResetItem();

    // The buy button of the item pop-up: nothing without an item in reach; the reason shown when it
    // may not be bought; a totem, 30105 and 30106 open the totem-slot pop-up; anything else is paid
    // and handed to the hero.
    void BuyItem();
    // Whether the item in reach may be bought: coins, then room; the reason shown when not.
    bool Warning();
    void ShowWarningText(const std::string& warningText);
    // The totem-slot pop-up's action succeeded: the item in reach is paid and taken, when the coins
    // still cover it and the pedestal still holds it.
    void BuyCurrentItem();
    // The item choice: 30058, the chosen item, 30058 on the pedestals, free.
    void SpecifyItem(std::int32_t itemType);

    // Which conversation the chat opens and whether the new-talk mark shows.
    void UpdateNpcEvent();
    // The conversation was opened: the mark hides.
    void HideAlertMark();

    // For the HUD, tests and the pop-ups: the pedestal in reach (-1: none) and its model.
    int ActiveItemIndex() const { return _activeItemIndex; }
    void SetActiveItemIndex(int index) { _activeItemIndex = index; }
    engine::SceneObject* ItemModel(int index) const;

  private:
    // Pays for the item in reach and hands it over; `closePop` closes the item pop-up.
    void Purchase(bool closePop);
    // The model on the pedestal destroyed, the slot empty.
    void EmptySlot(int index);
    void UpdateItemInReach();
    void FillDetails(std::int32_t itemType);

    PoolType _currentPoolType = PoolType::NormalStore;
    std::array<engine::Ref<engine::SceneObject>, kSlotCount> _itemArray{};
    int _activeItemIndex = -1;
    float _emptyTimer = 0.0f;
    bool _autoRefreshStopped = false;
};

}  // namespace Ruvan
