#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "items/model/RItemManager.h"

namespace engine {
class SceneObject;
}

namespace Ruvan {

class RDropItem;
class RItem;

// What lies on the arena floor for the hero to take, one scene component with static state:
// - the pickups (coins, hearts, mana crystals): dropped on a schedule, stepped every frame,
//   collected by the hero, all sent to the hero when a wave is cleared;
// - the ground items (an item drawn from a pool, or placed by a room): they stand and spin, and the
//   item nearest the hero within 2 opens a pop-up that offers to take it.
class DropItemManager : public engine::Component {
  public:
    // Seconds between scheduled pickups of a kind.
    static constexpr float kFirstDropDelay = 0.01f;
    static constexpr float kCoinInterval = 0.02f;
    static constexpr float kHeartInterval = 0.05f;
    static constexpr float kCrystalInterval = 0.05f;
    // Pickups appear this high above the point they are dropped at.
    static constexpr float kDropLift = 0.5f;
    // Searches find nothing this far or farther.
    static constexpr float kSearchDistance = 100.0f;
    // The reach of a ground item's pop-up, and how fast ground items turn, in degrees a second.
    static constexpr float kGroundItemReach = 2.0f;
    static constexpr float kGroundItemTurn = 40.0f;
    static constexpr float kGroundItemScale = 2.0f;
    static constexpr float kGroundModelLift = 0.2f;
    static constexpr std::int32_t kRingCategory = 3;
    static constexpr std::int32_t kEquipmentTutorial = 10013;
    static constexpr float kTutorialDelay = 0.5f;
    // The content it asks for.
    static constexpr const char* kCoinTemplate = "Gold";
    static constexpr const char* kHeartTemplate = "Heart";
    static constexpr const char* kCrystalTemplate = "Crystal";
    static constexpr const char* kPickupSound = "item_pickup";
    static constexpr const char* kAuraCommon = "ItemAuraWhite";
    static constexpr const char* kAuraRare = "ItemAuraBlue";
    static constexpr const char* kAuraEpic = "ItemAuraPurple";
    static constexpr const char* kAuraLegendary = "ItemAuraYellow";

    // A ground item: its holder in the arena and its item.
    struct GroundItem {
        engine::Ref<engine::SceneObject> obj;
        std::shared_ptr<RItem> item;
    };

    // The frame's step: nothing while game time is paused; collected pickups back to the pool, the
    // others stepped; then the ground items' pop-up and spin.
    void Update() override;

    // --- pickups -------------------------------------------------------------------------------

    // Schedules `count` coins at `pos`, the first 0.01 s from now and one every 0.02 s; returns
    // 0.01 + 0.02 x count, the time after which the last coin and one more interval have passed,
    // and moves the last-drop time on to that moment when it is later. A count of 0 or less drops
    // nothing but still takes the 0.01 s. Coins of `autoCollect` fly to the hero by themselves.
    static float DropCoins(const engine::Vector3& pos, int count, bool autoCollect);
    // Hearts and crystals, one every 0.05 s; no crystals while the hero has no active item.
    static void DropHearts(const engine::Vector3& pos, int count);
    static void DropCrystals(const engine::Vector3& pos, int count);
    // Once the game time has passed the last scheduled drop.
    static bool IsAllDropDone();
    // Every live coin flies to the hero.
    static void CollectAllCoins();
    // Live pickups that are pickable (with PickableItems).
    static int PickableItemCount();
    static bool ItemOnGround();
    // The live pickup nearest to `checkPos` within 100 (coins skipped with `noCoin`), pickable or not;
    // the first found wins ties; null when none.
    static RDropItem* GetNearestDropItem(const engine::Vector3& checkPos, bool noCoin);
    // Every pickup back to the pool, and the drops not yet made cancelled: every drop is done.
    static void DestroyAllDropItems();
    // The live pickups, in the order they appeared.
    static const std::vector<engine::Ref<RDropItem>>& dropItems();
    // Pickups counted besides the live ones, which this manager does not hold; PickableItemCount
    // adds them. None in the game: the battle loop's tests raise it to reach the thief's odds.
    static int& PickableItems();

    // --- ground items ------------------------------------------------------------------------------

    // One draw from the runtime pool of `pool`, lying at (pos.x, 0, pos.z) in the arena; the drawn
    // id, or 0 when nothing was drawn (nothing is made).
    static std::int32_t CreateDropItem(const engine::Vector3& pos, RItemManager::RItemPoolTypeEnum pool);
    // A ground item of id `type` at `pos` (its height kept above the ground); `type`, or 0 (nothing
    // made) for an id of 0 or less or without a row.
    static std::int32_t CreateDropItem(const engine::Vector3& pos, std::int32_t type,
                                       RItemManager::RItemPoolTypeEnum sourcePool);
    // The hero takes the ground item the pop-up shows, when it has room for it.
    static void GetItem();
    // Whether the hero has room for an item of that id.
    static bool Warning(std::int32_t itemType);
    // The ground item nearest to the point within 100, or null.
    static engine::SceneObject* GetNearestUnitDrop(const engine::Vector3& checkPos);
    static void DestroyItem(engine::SceneObject* obj);
    // Every ground item destroyed.
    static void DestroyAllItem();
    static const std::vector<GroundItem>& ItemDic();
    // The ground item the pop-up shows, or null.
    static engine::SceneObject* activeObj();

    // What the ground-item pop-ups show of activeObj's item.
    static std::int32_t& ItemType();
    static std::string& ItemName();
    static std::string& ItemDesc();
    static std::string& ItemEffect();
    static std::string& ItemImageName();
    static std::int32_t& ItemRarity();

    // The game time of the last scheduled drop, and how many coins have been scheduled.
    static float GetLastDropTime();
    static int GetCoinsDropped();

    // A ground-item pop-up was opened by the manager and not yet closed by it.
    bool _isItemPopOpen = false;

  private:
    static void Schedule(const char* templateName, const engine::Vector3& pos, int count, float step,
                         bool autoCollect, float& t);
    void UpdateGroundItems();
    static void ShowPayload(const RItem& item);
};

}  // namespace Ruvan
