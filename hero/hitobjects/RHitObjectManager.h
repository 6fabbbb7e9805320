#pragma once

#include <cstdint>

#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The hit objects' manager. So far its status listener and the values of the hit-object table's
// shape and movement columns; the pools and the per-frame update of the hit objects arrive with
// them.
class RHitObjectManager : public RInstanceMono<RHitObjectManager> {
  public:
    // The cast shape (column colliderType).
    enum class ColliderTypeEnum : std::int32_t { Sphere = 1, Cube = 2, Sector = 3, Beam = 4 };
    // The movement (column moveType). Below Melee are the shots and still objects; Melee and above
    // are swings, objects bound to their owner, blasts and special ones.
    enum class MoveTypeEnum : std::int32_t {
        Fixed = 0,
        Fixed_No_Piercing = 1,
        Linear = 10,
        Linear_Falling = 11,
        Linear_Spin = 12,
        Tracking = 20,
        Tracking_Flat = 21,
        Projectile = 30,
        Melee = 40,
        Binding = 50,
        Binding_Melee = 51,
        Explosion = 60,
        Special = 100,
    };

    // Heights at which shots and swings are made.
    static constexpr float STANDARD_HEIGHT = 1.2f;
    static constexpr float MELEE_HEIGHT = 0.6f;

    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
