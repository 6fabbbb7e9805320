#pragma once

#include "units/manager/RUnitManager.h"
#include "units/portals/PortalContact.h"

namespace Ruvan {

// A portal in battle that takes the hero into a store or room once it has stood in it a second.
class StoreIn : public PortalContact {
  public:
    static constexpr const char* kArrivalEffect = "CreateLightBlue";
    static constexpr engine::Vector3 kArrivalEffectPlace{0.0f, 0.0f, 5.0f};
    static constexpr engine::Vector3 kHeroPlace{0.0f, 0.0f, 8.0f};
    static constexpr float kJoystickDelay = 1.5f;

    // The room the portal leads to; written by the unit manager when it opens the portal.
    RUnitManager::MapPrefabEnum roomType = RUnitManager::MapPrefabEnum::None;

    // The battle cleared away (hit objects, ground, pickups, effects), the hero placed at the
    // room's entry, status Store, the room built and every portal closed.
    void Teleport() override;

  protected:
    std::int32_t PortalBarStyle() const override { return static_cast<std::int32_t>(roomType); }
};

}  // namespace Ruvan
