#include "hero/player/RPlayer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "framework/assets/RAssetManager.h"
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
    difficulty = 0;
    damageMultiplier = 1.0f;
    forwardPathCount = 1;
    spread = 20.0f;
    // The capsule the target searches measure the hero by.
    state->colliderRadius = 0.0f;
    if (auto* capsule = GetObject().GetComponent<engine::CapsuleCollider>(); capsule != nullptr) {
        capsule->SetEnabled(true);
        state->colliderRadius = capsule->GetRadius();
        if (const auto material = RAssetManager::Load<engine::PhysicMaterial>(
                kLivingMaterial, RAssetManager::AssetTypeEnum::Configs))
            capsule->SetMaterial(*material);
    }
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
