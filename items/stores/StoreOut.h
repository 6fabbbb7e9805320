#pragma once

#include "units/manager/RUnitManager.h"
#include "units/portals/PortalContact.h"

namespace Ruvan {

// The exit portal of a store or room: the run saved, the next wave started back in battle.
class StoreOut : public PortalContact {
  public:
    static constexpr const char* kArrivalEffect = "CreateLightBlue";
    static constexpr engine::Vector3 kHeroPlace{0.0f, 0.0f, 13.0f};
    static constexpr float kFirstWaveJoystickDelay = 2.0f;
    static constexpr float kJoystickDelay = 0.2f;

    // Written by the unit manager (the room the portal stands in); the passage does not read it.
    RUnitManager::MapPrefabEnum roomType = RUnitManager::MapPrefabEnum::None;

    // Saved (unless the run is new), the room's pop-ups closed and its ground cleared, the hero back
    // at the arena's start, the next wave, status Gaming; the portal goes.
    void Teleport() override;

  protected:
    // The plain teleport bar, whatever room the hero is in.
    std::int32_t PortalBarStyle() const override {
        return static_cast<std::int32_t>(RUnitManager::MapPrefabEnum::NightMap);
    }
};

}  // namespace Ruvan
