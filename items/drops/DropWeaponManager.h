#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/drops/ItemObject.h"

namespace engine {
class Transform;
}

namespace Ruvan {

class DropGroundItem;
class RItem;
class RNPC;
class RUnit;

// The weapons and items dropped in battle (a monster's weapon knocked loose, what the hero throws
// away), which the hero or an armed monster takes by walking over them, and the items thrown away
// in a store, which turn into coins on the floor. One scene component with static state; its step
// runs every frame, also while paused (its timers then stand still).
class DropWeaponManager : public engine::Component {
  public:
    // How far from a unit a dropped item can be taken.
    static constexpr float kPickupReach = 1.5f;
    static constexpr std::int32_t kRingCategory = 3;
    static constexpr std::int32_t kHeroType = 0;

    void Update() override;

    // A monster's weapon or shield put into the arena at the pose of its model; the new object.
    static engine::SceneObject* CreateDropItem(const std::shared_ptr<RItem>& item,
                                               const engine::Transform& weaponTrans);
    // An item the hero no longer holds: sold in a store (not at the spring), else dropped.
    static void DropItem(const std::shared_ptr<RItem>& item);
    // The first pickable dropped item within 1.5 that `unit` may take, off the ground; null when none.
    static std::shared_ptr<RItem> GetItem(RUnit* unit);
    // An item thrown away from `pos` as DropItem throws it from the hero (the hero's weapons at its
    // death).
    static void DropItem(const std::shared_ptr<RItem>& item, const engine::Vector3& pos);
    // The items of the dropped records, in the order dropped.
    static std::vector<std::shared_ptr<RItem>> GroundItems();
    // The first pickable dropped item within the monster's sight when the monster may take it; null
    // when that one is not for it, or there is none.
    static engine::SceneObject* FindWeapon(const RNPC& npc);
    // Every dropped item and every item thrown in a store destroyed; those still in the air are paid.
    static void DestoryAllWeapon();

    static std::vector<ItemObject>& dropItems();
    static std::vector<engine::Ref<DropGroundItem>>& _dropItemsInStore();

    // The coins an item thrown in a store pays, before the hero's trade skill.
    static int SaleCoins(const RItem& item);

  private:
    static void DropItemInGame(const std::shared_ptr<RItem>& item, const engine::Vector3& from);
    static void DropItemInStore(const std::shared_ptr<RItem>& item, const engine::Vector3& from);
    // The item's template thrown from `from` at `speed` along a random direction, spinning.
    static engine::SceneObject* Throw(const RItem& item, const engine::Vector3& from, float speed,
                                      float lift);
    // The weapon pool a monster type picks from, 0 for none.
    static std::int32_t WeaponPoolOf(std::int32_t unitType);
    static bool IsInPool(std::int32_t pool, std::int32_t itemType);
};

}  // namespace Ruvan
