/*
 * Carries out the passage to the next wave once the contact has lasted long enough, and registers
 * the component's two contact fields.
 */
#include "units/portals/NextWaveTrigger.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void NextWaveTrigger::Teleport() {
    // Resets this trigger's own state, so it comes before the portals are destroyed.
    StopTeleport();
    RUnitManager::DestroyPortals(true);
    RUnitManager::StartNextWave();
    engine::AudioManager::PlaySound(kDoneSound);
}

STONETOWER_COMPONENT(NextWaveTrigger, c) {
    c.Field("_teleportTimer", &NextWaveTrigger::_teleportTimer)
        .Field("_contactTriggerCount", &NextWaveTrigger::_contactTriggerCount);
}

}  // namespace Ruvan
