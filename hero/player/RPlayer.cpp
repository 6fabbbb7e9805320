#include "hero/player/RPlayer.h"

#include "engine/content/ComponentRegistry.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {
namespace {

// The hero statics of the run.
struct PlayerState {
    engine::Ref<RPlayer> Instance;
    float colliderRadius = 0.0f;
};

PlayerState& State() {
    static PlayerState state;
    return state;
}

}  // namespace

RPlayer* RPlayer::Instance() {
    return State().Instance.Get();
}

float& RPlayer::colliderRadius() {
    return State().colliderRadius;
}

void RPlayer::Initialize() {
    State().Instance = this;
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
