#include "hero/player/RPlayer.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the hero of the run, made by its set-up.
    engine::Ref<RPlayer> Instance;
    float colliderRadius = 0.0f;
};
RManagerState<State> state("RPlayer");

}  // namespace

RPlayer* RPlayer::Instance() {
    return state->Instance.Get();
}

float& RPlayer::colliderRadius() {
    return state->colliderRadius;
}

void RPlayer::Initialize() {
    state->Instance = this;
    RUnit::Initialize();
}

int RPlayer::CheckEquipment(std::int32_t itemType) const {
    int count = 0;
    for (const auto& ring : equipments)
        if (ring != nullptr && ring->itemType == itemType) ++count;
    return count;
}

STONETOWER_COMPONENT(RPlayer, c) {
    c.Base<RUnit>();
}

}  // namespace Ruvan
