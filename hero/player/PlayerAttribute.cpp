/*
 * Turns item rows into changes of the hero's running totals. Adding and removing share one signed
 * helper, so whatever columns the first adds the second takes back by the same amounts; the two
 * maximums are written out in each because current health and mana are treated differently. The
 * totals are plain sums, so each removal has to answer an earlier add of the same id. The path
 * counts are set afresh on every recount instead, which can therefore be run any number of times.
 */
#include "hero/player/PlayerAttribute.h"

#include <memory>

#include "engine/services/Log.h"
#include "framework/data/RDataSaver.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {
namespace {

// The columns both operations move, added with sign +1 and taken back with -1; health and mana
// differ between them and are done by each.
void MoveColumns(RPlayer& hero, const RItemDataData& row, bool isWeapon, float sign) {
    // The flag must be the same on the add and on the removal, or these four totals keep a
    // leftover.
    if (!isWeapon) {
        hero.attackRateUps += sign * row.AttackRateUps;
        hero.damageMultiplier += sign * row.DamageMultiplier;
        hero.damageUps += sign * row.DamageUps;
        hero.flatDamageUps += sign * row.FlatDamageUps;
    }
    hero.luckUps += sign * row.LuckUps;
    hero.speedUps += sign * row.SpeedUps;
    hero.spread += sign * row.Spread;
    hero.elecResist += sign * row.ElecRst;
    hero.fireResist += sign * row.FireRst;
    hero.iceResist += sign * row.IceRst;

    // The sign is +1 or -1, so the cast loses nothing.
    const auto step = static_cast<std::int32_t>(sign);
    switch (row.RItemType) {
        case PlayerAttribute::kDefenseWeapon:
            hero.defense += step;
            break;
        case PlayerAttribute::kDefenseTradeRing:
            hero.defense += step;
            hero.tradeSkill += step;
            break;
        case PlayerAttribute::kDefenseMeleeRing:
            hero.defense += step;
            hero.meleeDefense += step;
            break;
        default:
            break;
    }
}

void AddPaths(RPlayer& hero, const std::shared_ptr<RWeapon>& item) {
    // A null slot adds no paths.
    if (item == nullptr) return;
    hero.forwardPathCount += item->data.FPC;
    hero.angledPathCount += item->data.APC;
    hero.sidewaysPathCount += item->data.SPC;
    hero.backwardPathCount += item->data.BPC;
}

}  // namespace

void PlayerAttribute::SetPlayerAttribute(std::int32_t type, bool isWeapon) {
    RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(type);
    if (row == nullptr) {
        engine::Log::Error("error");
        return;
    }
    // The maximum rises first, so the new health is never set against the old maximum.
    hero->SetMaxHP(hero->GetMaxHP() + static_cast<float>(row->MaxHP));
    hero->SetHP(hero->GetHP() + static_cast<float>(row->HP));
    // Current mana is not raised along with its maximum.
    hero->SetMaxMana(hero->GetMaxMana() + row->MaxMana);
    MoveColumns(*hero, *row, isWeapon, 1.0f);
}

void PlayerAttribute::RemovePlayerAttribute(std::int32_t type, bool isWeapon) {
    RPlayer* hero = RPlayer::Instance();
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(type);
    if (hero == nullptr || row == nullptr) return;
    // The health the item gave stays; only what no longer fits goes.
    hero->SetMaxHP(hero->GetMaxHP() - static_cast<float>(row->MaxHP));
    // With health 6 of 8, losing an item of 3 leaves 5 of 5; with health 4 it leaves 4 of 5.
    if (hero->GetHP() > hero->GetMaxHP()) hero->SetHP(hero->GetMaxHP());
    hero->SetMaxMana(hero->GetMaxMana() - row->MaxMana);
    if (hero->GetMana() > hero->GetMaxMana()) hero->SetMana(hero->GetMaxMana());
    MoveColumns(*hero, *row, isWeapon, -1.0f);
}

void PlayerAttribute::UpdateProjectilePattern() {
    RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    hero->forwardPathCount = 1;
    hero->angledPathCount = 0;
    hero->sidewaysPathCount = 0;
    hero->backwardPathCount = 0;
    if (hero->IsOmnidirection()) {
        hero->angledPathCount = kOmnidirectionAngledPaths;
        return;
    }
    for (const auto& ring : hero->equipments)
        AddPaths(*hero, ring);
    AddPaths(*hero, hero->rangeWeapon);
    AddPaths(*hero, hero->meleeWeapon);
    // The one path every hero has is the first forward path an item adds.
    if (hero->forwardPathCount > 1) {
        // Items adding 2 and 1 forward paths give 1 + 3 = 4, then 3.
        hero->forwardPathCount -= 1;
    } else if (hero->forwardPathCount <= 0) {
        // Negative columns can pull the sum to 0 or below; one forward path is kept.
        hero->forwardPathCount = 1;
    }
}

}  // namespace Ruvan
