/*
 * Reacts to a hit with a hurt clip and, in some cases, a warning, then hands the hit to the base
 * class and returns its answer. Death replaces the base version: it shows the break effect,
 * releases the weapon's hit object, flags the unit for despawn and takes it out of the totem
 * slots.
 */
#include "npcs/totems/Dummy.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "screens/hud/UIGamingPage.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void Dummy::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
}

const char* Dummy::BreakEffectOf(std::int32_t unitType) {
    switch (unitType) {
        case kStraw:
            return kStrawBreakEffect;
        case kWood:
            return kWoodBreakEffect;
        case kStone:
            return kStoneBreakEffect;
        default:
            return nullptr;
    }
}

bool Dummy::BeCollide(RHitObject* hitObject, engine::Collider* collider) {
    // Runs before the base sees the hit, so the clip plays whatever the base then answers.
    if (engine::AnimationPlayer* player = animPlayer.Get(); player != nullptr && animHurt != nullptr)
        player->Play(animHurt, kHurtFade, engine::FadeMode::FromStart);
    // This relies on the order of MoveTypeEnum: Melee and every value after it pass, so a new
    // value's place in the enum decides whether it warns. The depth test is strict: a dummy at z
    // 12.9 warns, one at 13 does not.
    if (hitObject != nullptr && hitObject->colliderData.moveType >= RHitObjectManager::MoveTypeEnum::Melee &&
        GetTransform().GetPosition().z < kWarningDepth) {
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->FlashStoneWarning();
        engine::AudioManager::PlaySound(kWarningSound);
    }
    return RNPC::BeCollide(hitObject, collider);
}

void Dummy::Die() {
    // A second call must not release another blast or touch the slots again.
    if (unitState.isDead) return;
    StopAsDead();
    const Vector3 position = GetTransform().GetPosition();
    // A type without a break effect skips only the particles; the blast, the sound and the slot's
    // release still follow.
    if (const char* effect = BreakEffectOf(RUnitType); effect != nullptr)
        RRenderUtils::SpawnParticle(effect, true, nullptr, true, position + Vector3(0.0f, 0.2f, 0.0f), false);
    if (weapon != nullptr) weapon->CreateHitObject(this, {0.0f, RHitObjectManager::MELEE_HEIGHT, 0.0f});
    engine::AudioManager::PlaySound(kBlastSound);
    MarkDespawn();
    RUnitManager::RemoveFromTotemSlots(this);
}

STONETOWER_COMPONENT(Dummy, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
