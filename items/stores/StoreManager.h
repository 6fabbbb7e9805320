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
}  // namespace engine

namespace Ruvan {

struct RItemDataData;

// The store of a store map: three pedestals with the stock of the map's store pool, the price text
// under each, the shopkeeper. The stock, the ages of recently shown items and the refresh counters
// are kept per store pool for the whole run (static state), so a store shows the same stock on
// every visit until it is refreshed or bought out; the map itself is made afresh for each visit.
class StoreManager : public engine::Component {
  public:
    using PoolType = RItemManager::RItemPoolTypeEnum;
    using Map = RUnitManager::MapPrefabEnum;

    // Ids and tutorials the store names.
    static constexpr std::int32_t kTowerRepair = 30065;
    static constexpr std::int32_t kTowerStone = 30066;
    static constexpr std::int32_t kBagPatch = 30101;
    static constexpr std::int32_t kRingCase = 30102;
    static constexpr std::int32_t kTradeBook = 30105;
    static constexpr std::int32_t kHagglerRing = 20700;
    static constexpr std::int32_t kTutorialSellItems = 10011;
    static constexpr std::int32_t kTutorialFreeRenew = 10012;
    static constexpr std::int32_t kNumSlots = 3;
    // Ids older than this many draws are forgotten.
    static constexpr std::int32_t kMaxShowedRound = 5;
    static constexpr float kPedestalTurn = 40.0f;
    static constexpr float kAutoRefreshDelay = 0.6f;
    static constexpr float kShopKeeperReach = 2.5f;
    static constexpr float kItemReach = 2.0f;
    static constexpr float kTutorialDelay = 1.0f;
    // Refresh prices: without a counter, and per stocked pedestal.
    static constexpr std::int32_t kRefreshPriceNoCounter = 30;
    static constexpr std::int32_t kRefreshPricePerItem = 10;
    static constexpr const char* kAuraCommon = "ItemAuraWhite";
    static constexpr const char* kAuraRare = "ItemAuraBlue";
    static constexpr const char* kAuraEpic = "ItemAuraPurple";
    static constexpr const char* kAuraLegendary = "ItemAuraYellow";
    static constexpr const char* kSpawnEffect = "ItemSpawn";
    static constexpr const char* kRenewSound = "renew_items";
    static constexpr const char* kClickSound = "button_click";
    static constexpr const char* kNotEnoughMoney = "WARNING_NOT_ENOUGH_MONEY";
    static constexpr const char* kRenewIconName = "RenewIcon";
    // Buying and the item choice.
    static constexpr std::int32_t kChoiceFiller = 30058;
    static constexpr std::int32_t kUnlockSlotItem = 30105;
    static constexpr std::int32_t kRemoveTotemItem = 30106;
    static constexpr const char* kPurchaseSound = "purchase_done";
    static constexpr const char* kNoBagSpace = "WARNING_NO_BAG_SPACE";
    static constexpr float kWarningX = 0.0f;
    static constexpr float kWarningY = 420.0f;
    static constexpr std::int32_t kNormalChain = 50000;

    // --- template fields -----------------------------------------------------------------------------
    std::vector<engine::Ref<engine::SceneObject>> ItemSlots;
    engine::Ref<engine::SceneObject> ShopKeeper;
    std::vector<engine::Ref<engine::TextMesh>> ItemPrice;
    std::int32_t conversationId = 0;
    bool hasNewTalk = false;

    // Registers this store as the one on show.
    void Start() override;
    // The entry steps of a visit: the pool of the current map, its stock kept or drawn, the free
    // refresh icon, the shopkeeper's talk, the run saved (unless new or just continued), tutorials.
    void OnEnable() override;
    // Pedestals turn, an empty store refreshes itself, the proximity pop-ups open and close.
    void Update() override;
    void OnDestroy() override;

    // --- the store pools (static) --------------------------------------------------------------------

    // The store of a map: 101 to 106 give their own pool, every other map the normal store.
    static PoolType GetPoolType(Map scene);
    // The pool's three stocked ids (0 = empty), or null when it has none.
    static const std::vector<std::int32_t>* GetStoreItemList(PoolType poolType);
    // Three zeros (made when absent), then the first three entries of `itemArray` (null: none).
    static void SetStoreItemList(PoolType poolType, const std::vector<std::int32_t>* itemArray);
    // The pool's counter of waves started since its last draw; 0 without one.
    static std::int32_t GetRenewCount(PoolType poolType);
    static void SetRenewCount(PoolType poolType, std::int32_t v);
    // Every counter one up: a wave has started.
    static void IncreaseRenewCounts();
    // A run's end: every stocked id 0, no counters, no ages, nothing purchased.
    static void ResetStore();
    // Free in a new run before anything is bought, 30 without a counter, free once two waves have
    // started since the draw, else 10 per stocked pedestal.
    static std::int32_t GetRefreshPrice(PoolType poolType);
    // Draws ago the item was shown (1 = the latest draw); 0 when not listed.
    static std::int32_t GetShowedItemRound(PoolType poolType, std::int32_t itemID);
    static void AddToShowedList(PoolType poolType, std::int32_t itemID);
    // Every age one up; ids older than five draws are forgotten.
    static void UpdateShowedList(PoolType poolType);

    // The effect text of an item row (ItemEffectText).
    static std::string GetItemEffectString2(const RItemDataData& row);

    // --- the shopkeeper (StoreManagerBuying.cpp) ------------------------------------------------------

    // The name term, avatar sprite and first conversation event of the current map's shopkeeper.
    static std::string GetShopkeeperName();
    static std::string GetShopkeeperAvatarName();
    static std::int32_t GetShopkeeperChainBase();

    // --- the store on show ----------------------------------------------------------------------------

    // The store registered last, or null.
    static StoreManager* Instance();
    // What the item pop-up shows of the item in reach.
    static std::string& ItemCost();
    static std::string& ItemName();
    static std::string& ItemDesc();
    static std::string& ItemEffect();
    static std::string& ItemImageName();
    static std::int32_t& ItemRarity();
    static std::int32_t& ItemType();
    // Anything was bought in a store during this run.
    static bool& Purchased();

    PoolType GetCurrentPoolType() const { return _currentPoolType; }
    std::int32_t GetRefreshPrice() const { return GetRefreshPrice(_currentPoolType); }
    // The item's price here: its table price (or the rule of its id) by what the hero owns, with
    // the hero's store discount and less one per haggler ring, rounded half to even, at least 1.
    std::int32_t GetItemPrice(std::int32_t itemType) const;
    // The refresh the shopkeeper and the HUD offer: paid (or free), a new draw, its effects, saved.
    void ResetItem();
    // Empties the pedestals, resets the counter, draws and shows a new stock, ages the shown list.
    void ReloadAllItem();
    // Three weighted draws without replacement from the pool, damped by the items' ages.
    void CreateItemTypes();
    // The stocked items' models, auras and prices on the pedestals.
    void CreateItems();
    // The pedestal's effects back to their pool and its other children destroyed.
    void CleanItemSlot(std::int32_t index);
    // The shopkeeper's and the HUD's refresh icons show a free refresh.
    void UpdateRenewIcon();
    // The coins cover the refresh; otherwise the warning tip, and false.
    bool ShopWarning();
    // The shopkeeper's conversation for this visit: the latest read one of the chain, or the next
    // when it is ready (then the new-talk mark shows).
    void UpdateNpcEvent();
    // The conversation was opened: the mark hides.
    void HideAlertMark();

    // --- buying (StoreManagerBuying.cpp) ---------------------------------------------------------------

    // The buy button of the item pop-up: nothing without an item in reach; the reason shown when it
    // may not be bought; a totem, 30105 and 30106 open the totem-slot pop-up; anything else is paid
    // and handed to the hero.
    void BuyItem();
    // Whether the item in reach may be bought: coins, then room; the reason shown when not.
    bool Warning();
    void ShowWarningText(const std::string& warningText);
    // The totem-slot pop-up's action succeeded: the item in reach is paid and taken, when the coins
    // still cover it and the pedestal still holds the item the pop-up showed.
    void BuyCurrentItem();
    // The item choice: 30058, the chosen item, 30058 on the pedestals, free.
    void SpecifyItem(std::int32_t itemType);
    // Tests and the HUD: the pedestal in reach, as the store's step finds it.
    void SetActiveItemIndex(std::int32_t index) { _activeItemIndex = index; }

    std::int32_t GetActiveItemIndex() const { return _activeItemIndex; }
    engine::SceneObject* GetItemModel(std::int32_t index) const;
    float GetEmptyTimer() const { return _emptyTimer; }

  private:
    // Pays for the item in reach and hands it over; `closePop` closes the item pop-up.
    void Purchase(bool closePop);
    // The model on the pedestal destroyed, the slot empty.
    void EmptySlot(std::int32_t index);
    void UpdateShopKeeper(const engine::Vector3& heroPos);
    void UpdateItemInReach(const engine::Vector3& heroPos);

    PoolType _currentPoolType = PoolType::NormalStore;
    std::array<engine::Ref<engine::SceneObject>, kNumSlots> _itemArray;
    std::int32_t _activeItemIndex = -1;
    float _emptyTimer = 0.0f;
    // A free auto-refresh that drew nothing stops the auto-refresh until the next visit.
    bool _autoRefreshStopped = false;
};

}  // namespace Ruvan
