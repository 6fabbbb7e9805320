#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace Ruvan {

// The three kinds of pickup.
enum class DropItemTypeEnum : std::int32_t { Coin = 0, Heart = 1, Crystal = 2 };

// A coin, heart or mana crystal scattered on the floor: the component on the pickup templates
// "Gold", "Heart" and "Crystal". It pops out of where it was dropped, settles, is pulled toward a
// hero close by and collected within reach; a coin may fly to the hero by itself. The drop manager
// takes it from the pool, steps it every frame and returns it once collected.
class RDropItem : public engine::Component {
  public:
    // Seconds before the collider turns solid, and before it is pickable in any case.
    static constexpr float kSolidTime = 0.2f;
    static constexpr float kPickableTime = 1.0f;
    // Distance from the target point within which it is collected, and within which (plus the
    // hero's extra radius) it is pulled in, at this speed.
    static constexpr float kCollectRange = 1.0f;
    static constexpr float kAttractRange = 1.8f;
    static constexpr float kAttractSpeed = 20.0f;
    // The force of flying to the hero, and how much of its heading it keeps each frame.
    static constexpr float kAutoCollectForce = 30.0f;
    static constexpr float kAutoCollectKeep = 0.95f;
    static constexpr const char* kCoinSound = "collect_coin";
    static constexpr const char* kHeartSound = "collect_heart";
    static constexpr const char* kCrystalSound = "collect_crystal";

    // Taken from the pool: falling under gravity with a trigger collider, thrown up and spinning,
    // not pickable.
    void OnEnable() override;

    // Flies to the hero by itself; with `jump` it also leaps up and spins.
    void SetAutoCollect(bool jump);
    bool IsAutoCollect() const { return _isAutoCollect; }
    // One frame, called by the drop manager only.
    void RUpdate();

    DropItemTypeEnum dropItemType = DropItemTypeEnum::Coin;
    bool isPickable = false;
    bool waitDespawn = false;
    // Set on the template.
    engine::Ref<engine::Rigidbody> rig;
    engine::Ref<engine::BoxCollider> col;
    float _lifeTimer = 0.0f;

  private:
    // Collects when in reach; false when the hero cannot use it now (then it is not pulled in).
    bool TryCollect(float distance);

    bool _isAutoCollect = false;
};

}  // namespace Ruvan
