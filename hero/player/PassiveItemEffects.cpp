/*
 * Applies the one-time effect of a passive item, chosen by the item type in its data row. Apply
 * tests the ranges for healing, mana, the tower and companions first, each returning at once, and
 * leaves the remaining types to a switch that changes the hero's stats or unlocks something. Tower
 * types go on to ApplyToTower, which works on the stone tower held by RUnitManager. The result is
 * false for the plain refills of health, mana or tower health, and true for everything else, even
 * a type that matches no case.
 */
#include "hero/player/PassiveItemEffects.h"

#include "framework/data/RItemDataData.h"
#include "hero/player/RPlayer.h"
#include "npcs/tower/StoneTower.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// The effects on the stone tower: its health and its rune levels, each rune shown in its range.
// None without a tower.
bool ApplyToTower(std::int32_t type) {
    StoneTower* tower = RUnitManager::StoneTower().Get();
    // The result depends on the type alone, so a missing tower gives the same answer as a present
    // one: false for the repair, true for the rest.
    if (tower == nullptr) return type != PassiveItemEffects::kTowerRepair;
    switch (type) {
        case PassiveItemEffects::kTowerRepair:
            tower->SetHP(tower->GetMaxHP());
            return false;
        case PassiveItemEffects::kTowerHealth:
            // Maximum and current health rise by the same bonus, so damage already taken stays as
            // it was. The maximum goes first to make room for the added health.
            tower->SetMaxHP(tower->GetMaxHP() + PassiveItemEffects::kTowerHealthBonus);
            tower->SetHP(tower->GetHP() + PassiveItemEffects::kTowerHealthBonus);
            return true;
        case PassiveItemEffects::kRuneMod1:
            // Runes set to 1 gain nothing from a second copy, while those that are incremented
            // stack.
            tower->zoneMod1 = 1;
            break;
        case PassiveItemEffects::kRuneReset:
            ++tower->zoneReset;
            break;
        case PassiveItemEffects::kRuneOverclock:
            tower->zoneOverclock = 1;
            break;
        case PassiveItemEffects::kRuneExtend:
            tower->zoneExtend = 1;
            break;
        case PassiveItemEffects::kRuneOverload:
            tower->zoneOverload = 1;
            break;
        case PassiveItemEffects::kRuneReactiveArmor:
            ++tower->reactiveArmor;
            break;
        case PassiveItemEffects::kRuneDeathTrap:
            tower->zoneDeathTrap = 1;
            break;
        case PassiveItemEffects::kRuneGuardianDrone:
            ++tower->guardianDrone;
            break;
        case PassiveItemEffects::kRuneForcedRecall:
            ++tower->forcedRecall;
            break;
        default:
            return true;
    }
    // Reached only by the rune cases, after the new level is stored.
    tower->EnableBuffRange();
    // The recall rune brings the tower's guards back when the next wave starts.
    if (type == PassiveItemEffects::kRuneForcedRecall)
        RUnitManager::WaitList().push_back(PassiveItemEffects::kTowerGuardType);
    return true;
}

}  // namespace

bool PassiveItemEffects::Apply(RPlayer& hero, const RItemDataData& row) {
    const std::int32_t type = row.RItemType;
    if (type >= kFirstHeal && type <= kLastHeal) {
        // The amount is the type's place in its range, counted from one: kFirstHeal + 2 heals 3.
        // Mana below follows the same rule.
        hero.SetHP(hero.GetHP() + static_cast<float>(type - kFirstHeal + 1));
        return false;
    }
    if (type >= kFirstMana && type <= kLastMana) {
        hero.SetMana(hero.GetMana() + (type - kFirstMana + 1));
        RUnitManager::ChargeMana(1, true);
        return false;
    }
    if (type >= kTowerRepair && type <= kRuneForcedRecall) return ApplyToTower(type);
    if (type >= kFirstCompanion && type <= kLastCompanion) {
        // A companion that joins the hero's side at the next wave.
        RUnitManager::WaitList().push_back(row.RUnitType);
        return true;
    }
    switch (type) {
        case kDifficulty:
            hero.difficulty += 1;
            break;
        case kDiscount:
            // Price changes add up rather than compound: two discounts take off 0.4, and a markup
            // cancels one discount.
            hero.storeDiscount -= 0.2f;
            break;
        case kMarkup:
            hero.storeDiscount += 0.2f;
            break;
        case kMagnet:
            hero.extraPickupRadius += 2.0f;
            break;
        case kHeartLuck:
            hero.extraHeartDropRate += 1.0f;
            break;
        case kStealing:
            hero.stealing += 0.5f;
            break;
        case kSticky:
            hero.stickyRadius += 0.5f;
            break;
        case kPiggyBank:
            // The flag is set even when no message bar exists; only the icon needs one.
            RUnitManager::IsPiggyBankOpen() = true;
            if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr)
                bar->ShowPiggyIcon();
            break;
        case kBagSlot:
            UIBagPop::UnlockNewBagSlot();
            break;
        case kRingSlot:
            UIBagPop::UnlockNewRingSlot();
            break;
        case kTradeSkill:
            hero.tradeSkill += 1;
            break;
        case kManaCharge:
            hero.manaCharge += 1;
            // The costs of legendary items change with it.
            if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->RefreshItemSlots();
            break;
        case kAssassin:
            hero.assassin += 1;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace Ruvan
