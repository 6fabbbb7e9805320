/*
 * Moves the hero from a store or room back to battle once the portal's passage completes. Teleport
 * works in a fixed order: it saves, clears the room, places the hero, starts the next wave and
 * switches the game status, and only then removes the portal. The wave, camera and run state
 * belong to RUnitManager.
 */
#include "items/stores/StoreOut.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/World.h"
#include "framework/controls/ControlManager.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "screens/hud/UIGamingPage.h"

namespace Ruvan {

void StoreOut::Teleport() {
    using M = RUnitManager;
    StopTeleport();
    // The save comes before the clearing and before StartNextWave, so it records the run as it
    // stood when the hero left.
    if (!M::IsNewRun()) M::SaveRunData();
    RUIManager::HideSensorDialogs();
    DropWeaponManager::DestoryAllWeapon();
    DropItemManager::DestroyAllItem();
    DropItemManager::DestroyAllDropItems();
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) {
        hero->GetObject().GetTransform().SetPosition(kHeroPlace);
        hero->ResetMoveDir();
        RRenderUtils::SpawnParticle(kArrivalEffect, true, nullptr, true, kHeroPlace, false, true,
                                    engine::Vector3(-90.0f, 0.0f, 0.0f), false, engine::Vector3(2.0f), false);
    }
    M::StartNextWave();
    M::ResetCameraPosition();
    // Read after StartNextWave, so the numbers are those of the wave now beginning.
    const bool firstWave = M::ThisLevelNum() == 1 && M::ThisWaveNum() == 1;
    if (M::NewGamePlusCount() == 0 && firstWave)
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ShowGuardStoneSign();
    RGameManager::ChangeStatus(GameStatusEnum::Gaming, 0.0f, GameStatusEnum::None);
    // Nothing after this reads the portal's own members: firstWave is a local and the delays are
    // static constants. Keep it so when adding steps.
    engine::Destroy(&GetObject());
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr)
        controls->JoystickFadeIn(firstWave ? kFirstWaveJoystickDelay : kJoystickDelay);
    engine::AudioManager::PlaySound(kDoneSound);
}

STONETOWER_COMPONENT(StoreOut, c) {
    c.Field("roomType", &StoreOut::roomType)
        .Field("_teleportTimer", &StoreOut::_teleportTimer)
        .Field("_contactTriggerCount", &StoreOut::_contactTriggerCount);
}

}  // namespace Ruvan
