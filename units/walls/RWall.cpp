/*
 * Turns a unit row into a wall's health and resistances, then sorts incoming hits by move type.
 * Those ordered below Melee are absorbed, while the rest go through DealDamage and raise the
 * warnings. Die runs its effects once, with isDead as the guard.
 */
#include "units/walls/RWall.h"

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "framework/data/RUnitDataData.h"
#include "framework/render/RRenderUtils.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "screens/hud/UIGamingPage.h"

namespace Ruvan {

void RWall::Initialize(const RUnitDataData& row) {
    // Runs first, so the wall's values below have the last word.
    RUnit::Initialize(row);
    SetMaxHP(static_cast<float>(row.HP));
    SetHP(static_cast<float>(row.HP));
    SetExHP(static_cast<float>(row.ExHP));
    SetWeight(row.Weight);
    SetWeightMultiplier(1.0f);
    fireResist = row.FireResistance;
    iceResist = row.IceResistance;
    elecResist = row.ElectricResistance;
}

bool RWall::BeCollide(RHitObject* hitObject, engine::Collider* /*collider*/) {
    if (hitObject == nullptr) return false;
    // A shot stops at the wall and leaves it whole.
    if (hitObject->colliderData.moveType < RHitObjectManager::MoveTypeEnum::Melee) return true;
    // Only the flash depends on DealDamage's result; the flag, warning and sound follow even when
    // it returns false.
    if (DealDamage(*hitObject)) MeshFlash();
    unitState.isBeHit = true;
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->FlashStoneWarning();
    engine::AudioManager::PlaySound(kStruckSound);
    return true;
}

void RWall::Die() {
    // A repeated call would otherwise show the tip, effects and sound again.
    if (unitState.isDead) return;
    unitState.isDead = true;
    MarkDespawn();
    RUIManager::OpenATips(RUIManager::UINameEnum::UIWarningTip,
                          engine::Localization::GetTranslation(kBrokenTerm), engine::Vector2(0.0f, 400.0f));
    const char* effect = RUnitType == 10002   ? kStrawBreakEffect
                         : RUnitType == 10004 ? kStoneBreakEffect
                                              : kFenceBreakEffect;
    const Vector3 position = GetTransform().GetPosition();
    // Offsets follow the world axes, ignoring the wall's rotation: a wall at x = 10 gets effects
    // at 12.5 and 7.5.
    for (const Vector3 offset : {Vector3(2.5f, 0.2f, 0.0f), Vector3(-2.5f, 0.2f, 0.0f)})
        RRenderUtils::SpawnParticle(effect, true, nullptr, true, position + offset, false);
    engine::AudioManager::PlaySound(kBrokenSound);
}

STONETOWER_COMPONENT(RWall, c) {
    c.Base<RUnit>();
}

}  // namespace Ruvan
