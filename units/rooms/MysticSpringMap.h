#pragma once

#include <cstdint>
#include <memory>

#include "units/rooms/NpcRoomBase.h"

namespace Ruvan {

class RTimer;

// The sacrifice spring (map 202): the hero throws an item into the water and receives a bag
// expansion, a ring slot or hearts by the item's rarity. The select-item pop-up takes the item from
// the hero and calls DoSacrifice; the sequence dims the room, drops the item from DropPoint, and
// once it has sunk (or has come to rest for 3 s) lays the reward at ItemSlot, saves the run and
// lets the hero move again.
class MysticSpringMap : public NpcRoomBase {
  public:
    static constexpr const char* kWaterImpact = "WaterImpact";
    static constexpr const char* kSacrificeEffect = "SpringSacrifice";
    static constexpr const char* kSpawnEffect = "ItemSpawn";
    static constexpr const char* kSignTerm = "SIGN_MYSTIC_SPRING";
    static constexpr engine::Color kSpawnColour{1.0f, 0.72f, 0.0f, 0.6f};
    // Where the hero stands while the item falls.
    static constexpr engine::Vector3 kHeroPlace{0.0f, 0.0f, 12.0f};
    // The sign's reach, the impact's height, and the depth at which the item is gone.
    static constexpr float kSignReach = 1.0f;
    static constexpr float kImpactHeight = 0.1f;
    static constexpr float kLostDepth = -5.0f;
    // Game seconds from the impact to the second effect, and from it to the reward.
    static constexpr float kImpactDelay = 0.5f;
    static constexpr float kRewardDelay = 1.0f;
    // An item that has not sunk below 0 by then completes as if it had.
    static constexpr float kSinkTimeout = 3.0f;
    // Rewards: the ring-slot and bag-cell items, and the hearts by rarity.
    static constexpr std::int32_t kRingSlotItem = 30102;
    static constexpr std::int32_t kBagCellItem = 30101;

    // The room set when it first runs, or null.
    static MysticSpringMap* Instance();
    // The reward lying in the room and not yet picked up, 0 for none (saved with the run).
    static std::int32_t& ExchangedItemType();

    // Set on the map's template.
    engine::Ref<engine::Transform> ItemSlot;
    engine::Ref<engine::Transform> DropPoint;
    engine::Ref<engine::Transform> SignPosition;

    // The base's, then a reward left lying here is laid out again.
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // The screens by the hero's position, the reward taken, the falling item.
    void Update() override;

    // The item (already taken from the hero) is given to the water.
    void DoSacrifice(std::int32_t itemType);
    // The reward by the sacrificed item's rarity, at ItemSlot.
    void CreateExchangedItem();

    // For tests: the falling item, its id and whether it has reached the water.
    engine::SceneObject* SourceItem() const { return _sourceItem.Get(); }
    std::int32_t SourceItemType() const { return _sourceItemType; }
    bool IsImpactEffectPlayed() const { return _isImpactEffectPlayed; }

  private:
    void DropSourceItem();
    // The item reached the water (or the wait for it ended): the two effects, then the reward.
    void PlayImpact();
    // The reward, the run saved, the hero free again.
    void FinishSacrifice();
    void UpdateSign(const RPlayer& hero);
    engine::Vector3 ImpactPoint() const;

    engine::Ref<engine::SceneObject> _sourceItem;
    std::int32_t _sourceItemType = 0;
    bool _isImpactEffectPlayed = false;
    float _sinkTimer = 0.0f;
    std::shared_ptr<RTimer> _timer;
};

}  // namespace Ruvan
