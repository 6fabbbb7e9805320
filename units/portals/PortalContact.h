#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Ruvan {

// What every portal shares: the hero's volumes inside its trigger are counted, and once the hero
// has stood in it for more than a second of game time the passage happens. The HUD's portal bar
// shows the wait over the portal; "portal_active" plays while the hero stands in it.
class PortalContact : public engine::Component {
  public:
    static constexpr float kTeleportTime = 1.0f;
    static constexpr const char* kHeroTag = "hero";
    static constexpr const char* kActiveSound = "portal_active";
    static constexpr const char* kDoneSound = "teleport_done";
    static constexpr float kActiveSoundFade = 0.1f;

    // Seconds the hero has stood in the portal during the current contact.
    float _teleportTimer = 0.0f;
    // The hero's volumes inside the trigger; the portal counts as touched while above 0.
    float _contactTriggerCount = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The wait grows while a hero stands in it; past a second the passage, else the bar follows.
    void Update() override;

    // The wait back to 0, the bar hidden and "portal_active" faded out.
    void StopTeleport();
    // The passage.
    virtual void Teleport() = 0;

  protected:
    // The portal bar's style: the room it names (map 1 or 0 for the plain teleport).
    virtual std::int32_t PortalBarStyle() const = 0;
};

}  // namespace Ruvan
