#pragma once

#include <cstdint>
#include <vector>

#include "units/rooms/NpcRoomBase.h"

namespace Ruvan {

// The exchange circle (map 200): the hero pays to exchange an item for a random one of about the
// same rarity, raised or lowered by luck. The select-item pop-up takes the price and the item and
// calls DoExchange; the sequence dims the room, shows the item over the circle, then lays the new
// item at ItemSlot and saves the run. Within one visit no item offered or received comes back.
class PlatoCircleRoom : public NpcRoomBase {
  public:
    static constexpr const char* kExchangeEffect = "CircleExchange";
    static constexpr engine::Vector3 kHeroPlace{0.0f, 0.0f, 8.0f};
    // The item floats this far above the slot, its model this far inside its holder.
    static constexpr float kSourceLift = 0.5f;
    static constexpr float kModelHeight = 0.2f;
    // Pools 35 to 39: no rarity, common, rare, epic, legendary.
    static constexpr std::int32_t kFirstPool = 35;
    static constexpr std::int32_t kMaxRarity = 4;
    // The reward of an exchange with nothing left to draw.
    static constexpr std::int32_t kFallbackItem = 30058;

    static PlatoCircleRoom* Instance();
    // The reward lying in the room and not yet picked up, 0 for none (saved with the run).
    static std::int32_t& ExchangedItemType();

    // Set on the map's template.
    engine::Ref<engine::Transform> ItemSlot;

    // The base's, then a reward left lying here is laid out again; this visit's list starts empty.
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // The screens by the hero's position, the reward taken.
    void Update() override;

    // The item (already paid for and taken from the hero) is exchanged.
    void DoExchange(std::int32_t itemType);
    // A reward drawn from `pool` without this visit's items, at ItemSlot.
    void CreateExchangedItem(std::int32_t pool);

    // The pool of an exchange: the item's rarity, one up when a luck draw in [0, 100] falls below
    // 2 sqrt(luck), one down likewise for negative luck, within 0 to 4; plus 35.
    static std::int32_t ExchangePool(std::int32_t rarity, float luck, float draw);

    const std::vector<std::int32_t>& InputItems() const { return _inputItems; }
    engine::SceneObject* SourceItem() const { return _sourceItem.Get(); }

  private:
    void ShowSourceItem();
    void FinishExchange();

    engine::Ref<engine::SceneObject> _sourceItem;
    std::vector<std::int32_t> _inputItems;
    std::int32_t _sourceItemType = 0;
};

}  // namespace Ruvan
