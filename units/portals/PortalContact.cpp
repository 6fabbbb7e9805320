/*
 * Times how long the hero stays in a portal and calls Teleport when the time is up. Enter and exit
 * events keep a count of hero colliders inside; Update advances the timer and the bar while it is
 * above zero, and StopTeleport undoes both.
 */
#include "units/portals/PortalContact.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "hero/player/RPlayer.h"
#include "screens/hud/UIGamingMessageBar.h"

namespace Ruvan {

void PortalContact::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag(kHeroTag)) return;
    // Only the first collider starts the contact; a second one, raising the count from 1 to 2,
    // must not restart the timer.
    if (_contactTriggerCount == 0.0f) {
        _teleportTimer = 0.0f;
        if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr)
            bar->ShowPortalBar(&GetObject());
        engine::AudioManager::PlaySound(kActiveSound);
    }
    _contactTriggerCount += 1.0f;
}

void PortalContact::OnTriggerExit(engine::Collider& other) {
    if (!other.GetObject().CompareTag(kHeroTag)) return;
    _contactTriggerCount -= 1.0f;
    // The contact ends when the last collider leaves; the count is held at 0 so that the next
    // entry counts as a first one.
    if (_contactTriggerCount <= 0.0f) {
        _contactTriggerCount = 0.0f;
        StopTeleport();
    }
}

void PortalContact::Update() {
    if (RPlayer::Instance() == nullptr || _contactTriggerCount <= 0.0f) return;
    _teleportTimer += engine::Time::DeltaTime();
    if (_teleportTimer > kTeleportTime) {
        // The passage removes this portal; nothing of it is touched afterwards.
        Teleport();
        return;
    }
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) {
        bar->SetPortalBarStyle(PortalBarStyle());
        bar->UpdatePortalBar(&GetObject(), _teleportTimer / kTeleportTime);
    }
}

void PortalContact::StopTeleport() {
    _teleportTimer = 0.0f;
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) bar->HidePortalBar();
    engine::AudioManager::StopSound(kActiveSound, kActiveSoundFade);
}

}  // namespace Ruvan
