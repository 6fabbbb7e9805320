/*
 * Splits the spirit's death in two. Die does not call the base's version: it marks the spirit
 * dead, stops it and sets the timer for the shortened clip. DieCallback then does what was held
 * back, the bursts and the loot, using the spirit's data row.
 */
#include "npcs/monsters/ElementalSpirit.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RUnitDataData.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"

namespace Ruvan {
namespace {

// The weapon of entry `i` of the spirit's row, or null.
std::shared_ptr<RWeapon> BurstWeapon(const RUnitDataData* row, std::size_t i) {
    // A missing row, a row too short and an entry of 0 all mean no weapon. With two entries in the
    // row, index 1 can give a burst and index 2 gives none.
    if (row == nullptr || i >= row->RWeaponType.size() || row->RWeaponType[i] == 0) return nullptr;
    return RItemManager::CreateWeapon(row->RWeaponType[i], false);
}

}  // namespace

void ElementalSpirit::DieCallback() {
    RNPC::DieCallback();
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(RUnitType);
    if (const auto burst = BurstWeapon(row, 1); burst != nullptr) burst->CreateHitObject(this, Vector3(0.0f));
    if (const auto burst = BurstWeapon(row, 2); burst != nullptr)
        burst->AttackWithoutUnitDamage(this, Vector3(0.0f));
    DieDrop();
}

void ElementalSpirit::Die() {
    if (unitState.isDead) return;
    ResetMaterialColor();
    unitState.isDead = true;
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->StopTree();
    SetVelocity(Vector3(0.0f));
    if (auto* collider = GetObject().GetComponent<engine::Collider>(); collider != nullptr)
        collider->SetEnabled(false);
    engine::AnimationPlayer* player = animPlayer.Get();
    if (player != nullptr && animDie != nullptr) {
        if (engine::AnimationState* state = player->Play(animDie, 0.1f, engine::FadeMode::FixedSpeed);
            state != nullptr)
            state->SetSpeed(kDieClipSpeed);
        // The wait is shortened by the same factor as the playback: a clip of 1.5 s at speed 3
        // ends after 0.5 s. Without a player or clip the timer is 0.
        _dieAnimTimer = animDie->GetLength() / kDieClipSpeed;
    } else {
        _dieAnimTimer = 0.0f;
    }
    _quickDespawn = true;
}

STONETOWER_COMPONENT(ElementalSpirit, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
