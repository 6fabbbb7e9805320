/*
 * Replaces the bird's feather event with a choice between the inherited fan and lobs thrown around
 * the alert point. The rest of the behaviour, including set-up, comes straight from HugeBurbird.
 */
#include "npcs/bosses/HugeBurbirdElite.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/services/Random.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"

namespace Ruvan {

void HugeBurbirdElite::Initialize(const RUnitDataData& row) {
    HugeBurbird::Initialize(row);
}

void HugeBurbirdElite::FeatherAttack() {
    if (unitState.isDead) return;
    // Drawn first, so the draws stay the same whether the bird is alerted or not.
    const bool fan = engine::Random::Range(0, 2) == 1;
    if (fan || !GetIsAlert()) {
        // The base call also advances the fan count; a round of lobs does not, so the two fans
        // keep alternating across it.
        HugeBurbird::FeatherAttack();
        return;
    }
    const auto lobs = RItemManager::CreateWeapon(kLobWeapon, false);
    if (lobs == nullptr) return;
    for (int i = 0; i < kLobCount; ++i) {
        const float x = engine::Random::Range(-kLobSpread, kLobSpread);
        const float z = engine::Random::Range(-kLobSpread, kLobSpread);
        // Each lob gets its own x and z offset of up to 3, so the targets fill a square around the
        // alert point.
        lobs->Throw(this, GetAlertPos() + engine::Vector3(x, 0.0f, z), kLobStartHeight);
    }
}

STONETOWER_COMPONENT(HugeBurbirdElite, c) {
    c.Base<HugeBurbird>();
}

}  // namespace Ruvan
