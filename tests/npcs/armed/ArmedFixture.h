#pragma once

#include <string>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "tests/npcs/support/NpcFixture.h"

namespace npc_test {

// The npc fixture with what the armed families' tests share: the tree a unit runs, a hit object
// standing at a point, the body's collider and the weapons lying on the ground.
class ArmedFixture : public NpcFixture {
  protected:
    template <typename T>
    T* MakeArmed(Clan clan, int type, Vector3 at = {0, 0, 20}) {
        Ruvan::RNPC* unit = Make(clan, type, at);
        return unit != nullptr ? dynamic_cast<T*>(unit) : nullptr;
    }
    static std::string TreeOf(const Ruvan::RNPC& unit) {
        const engine::BehaviourTreeOwner* owner = unit._TempBHTree.Get();
        if (owner == nullptr || owner->GetTree() == nullptr) return {};
        return owner->GetTree()->GetAsset().GetName();
    }
    // A hit of `damage` moving as `move`, standing at `at` and flying along `dir`.
    Ruvan::RHitObject HitAt(Vector3 at, float damage, MoveType move, Vector3 dir = {0, 0, 1}) {
        engine::SceneObject* o = World().CreateObject("Hit");
        o->GetTransform().SetPosition(at);
        Ruvan::RHitObject hit;
        hit.Init(o, 0);
        hit.attackDamage = damage;
        hit.colliderData.moveType = move;
        hit.colliderData.targetCount = 1;
        hit.speed = 10.0f;
        hit.dir = dir;
        hit.ownerUID = 999;
        return hit;
    }
    static engine::Collider* Body(const Ruvan::RNPC& unit) {
        return unit.GetObject().GetComponent<engine::CapsuleCollider>();
    }
    static int OnGround(int itemType) {
        int n = 0;
        for (const auto& item : Ruvan::DropWeaponManager::GroundItems())
            if (item != nullptr && item->itemType == itemType) ++n;
        return n;
    }
    static std::shared_ptr<Ruvan::RWeapon> Weapon(int type) {
        return Ruvan::RItemManager::CreateWeapon(type, true);
    }
};

}  // namespace npc_test
