#include "npcs/growing/Illushroom.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "framework/render/RRenderUtils.h"
#include "hero/weapons/RWeapon.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

void Illushroom::Initialize(const RUnitDataData& data) {
    RGrowingNPC::Initialize(data);
    GetTransform().SetPosition(MapBoundary::RandomUnitPosition(1.0f));
}

void Illushroom::Die() {
    Attack();
}

void Illushroom::Attack() {
    // A second call in the same death (its own blast, another hit) explodes nothing more.
    if (unitState.isDead) return;
    if (weapon != nullptr) weapon->CreateHitObject(this, Vector3(0.0f));
    RNPC::Die();
    RRenderUtils::SpawnParticle(kExplosionEffect, true, nullptr, true, GetTransform().GetPosition(), false);
}

STONETOWER_COMPONENT(Illushroom, c) {
    c.Base<RGrowingNPC>();
}

}  // namespace Ruvan
