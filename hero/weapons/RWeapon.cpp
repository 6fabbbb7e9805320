#include "hero/weapons/RWeapon.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using Clan = RUnitManager::ClanTypeEnum;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;

constexpr std::int32_t kBigShotRing = 20705;
constexpr std::int32_t kHomingRing = 20706;

}  // namespace

RHitObject* RWeapon::CreateSubHitObject(const RHitObject& parent) {
    RHitObject* h = RHitObjectManager::FetchHitObject(data.RHitObjectType);
    if (h == nullptr) return nullptr;
    const RHitObjectDataData& row = RDataSaver::RHitObjectDataDic().Get(data.RHitObjectType);
    const RPlayer* hero = RPlayer::Instance();
    const bool heroOwned = hero != nullptr && parent.ownerUID == hero->ID;

    h->clanType = parent.clanType;
    h->ownerUID = parent.ownerUID;
    h->isOwnerPhantom = parent.isOwnerPhantom;
    h->noVisualEffect = false;

    h->attackDamage = data.FlatDamageUps;
    if (const std::int32_t pass = RUnitManager::NewGamePlusCount(); pass > 0 && h->attackDamage > 0.0f) {
        h->attackDamage += static_cast<float>(
            pass * (heroOwned ? RUnitManager::NGPHealthMultiplier : RUnitManager::NGPDamageMultiplier));
    }

    h->speed = row.speed;
    h->duration = row.duration;
    h->attackSpeed = row.attackSpeed;
    h->knockback = data.KnockbackUps;
    h->dir = parent.dir;
    h->SetForward(h->dir);
    h->fireDamage = data.FireDmg;
    h->iceDamage = data.IceDmg;
    h->elecDamage = data.ElecDmg;

    const engine::Vector3 from = parent.GetPosition();
    h->firePos = engine::Vector3(from.x, RHitObjectManager::STANDARD_HEIGHT, from.z);
    h->SetPosition(h->firePos);

    h->targetClanType = row.TargetType != 0               ? static_cast<Clan>(row.TargetType)
                        : parent.clanType == Clan::Player ? Clan::Enemy
                                                          : Clan::Player;
    h->trackingLevel = row.trackLevel;
    h->colliderData.FromRow(row);
    h->colliderData.ItemType = itemType;
    h->colliderData.unitType = 0;

    if (heroOwned && h->colliderData.colliderType == RHitObjectManager::ColliderTypeEnum::Sphere) {
        if (hero->CheckEquipment(kBigShotRing) > 0 || hero->IsSuper()) {
            h->colliderData.radius *= 2.0f;
            if (engine::Transform* t = h->GetTransform(); t != nullptr)
                t->SetLocalScale(t->GetLocalScale() * 2.0f);
            h->knockback += 2.0f;
        }
        const int homing = hero->CheckEquipment(kHomingRing);
        const MoveTypeEnum move = h->colliderData.moveType;
        if (homing > 0 && (move == MoveTypeEnum::Linear || move == MoveTypeEnum::Linear_Falling)) {
            h->colliderData.moveType = MoveTypeEnum::Tracking;
            h->trackingLevel = std::max(1.0f - 0.5f * static_cast<float>(homing), 0.1f);
            h->duration += 0.3f;
        }
    }
    h->OnCreate();
    return h;
}

}  // namespace Ruvan
