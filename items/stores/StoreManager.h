#pragma once

#include <cstdint>
#include <string>

namespace Ruvan {

struct RItemDataData;

// The stores' stock of the run. So far the two calls of the run's life, which change nothing while
// no store keeps stock: the refresh counters raised at each wave and the stores emptied at a run's
// end. The pools' stock, shown lists, counters and the pedestals come with the stores. And the
// effect text an item shows, which the ground-item pop-ups read; the whole text comes with the
// store work.
class StoreManager {
  public:
    static void IncreaseRenewCounts() {}
    static void ResetStore() {}
    // The effect text of an item; so far its first line, the term "ITEM_DESC2_" + the row's Name in
    // upper case (empty when the term has no translation).
    static std::string GetItemEffectString2(const RItemDataData& row);

    // --- what the store screens read and call, in their least form until the stores keep stock:
    // no item in reach (empty details), no shopkeeper, a free refresh that refreshes nothing,
    // a purchase that buys nothing and no conversation waiting.
    static std::int32_t& ItemType();
    static std::string& ItemName();
    static std::string& ItemDesc();
    static std::string& ItemEffect();
    static std::string& ItemImageName();
    static std::int32_t& ItemRarity();
    static std::string& ItemCost();
    static bool& Purchased();
    static bool& hasNewTalk();
    static std::int32_t& conversationId();
    static std::string GetShopkeeperName() { return {}; }
    static std::string GetShopkeeperAvatarName() { return {}; }
    static std::int32_t GetRefreshPrice() { return 0; }
    static void ResetItem() {}
    static void BuyItem() {}
    static void HideAlertMark() { hasNewTalk() = false; }
};

}  // namespace Ruvan
