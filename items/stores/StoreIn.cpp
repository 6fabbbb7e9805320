/*
 * Carries the hero from battle into a room in one call: the field is emptied, the hero placed and
 * reset, and only then is the status switched and the room built. Without a hero that step is
 * skipped and the rest still runs.
 */
#include "items/stores/StoreIn.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "framework/controls/ControlManager.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"

namespace Ruvan {

void StoreIn::Teleport() {
    StopTeleport();
    RHitObjectManager::CleanAll();
    DropWeaponManager::DestoryAllWeapon();
    DropItemManager::DestroyAllItem();
    DropItemManager::DestroyAllDropItems();
    // Old effects go before the arrival effect is spawned, or it would be swept away with them.
    RRenderUtils::DespawnAllParticles();
    RRenderUtils::SpawnParticle(kArrivalEffect, true, nullptr, true, kArrivalEffectPlace, false, true,
                                engine::Vector3(-90.0f, 0.0f, 0.0f), false, engine::Vector3(2.0f), false);
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) {
        hero->GetObject().GetTransform().SetPosition(kHeroPlace);
        hero->ResetMoveDir();
        hero->ResetStatus();
    }
    RUnitManager::ResetCameraPosition();
    RUnitManager::HideFriendUnitsAndClearScene();
    RGameManager::ChangeStatus(GameStatusEnum::Store, 0.0f, GameStatusEnum::None);
    // Copied first: closing the portals destroys this one.
    const RUnitManager::MapPrefabEnum room = roomType;
    RUnitManager::ChangeScene(room);
    // Steps added after this must not read the portal's own fields.
    RUnitManager::DestroyPortals(false);
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr)
        controls->JoystickFadeIn(kJoystickDelay);
    engine::AudioManager::PlaySound(kDoneSound);
}

// The timer and the contact count are inherited from PortalContact but registered under this
// component.
STONETOWER_COMPONENT(StoreIn, c) {
    c.Field("roomType", &StoreIn::roomType)
        .Field("_teleportTimer", &StoreIn::_teleportTimer)
        .Field("_contactTriggerCount", &StoreIn::_contactTriggerCount);
}

}  // namespace Ruvan
