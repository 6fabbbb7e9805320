/*
 * Checks the bag's rules without its screen: how far it can grow, what dragging a weapon or an
 * active item from one place to another does, and where its edge lies. The tests fill the hero's
 * item lists directly, call the static Move functions with place numbers in place of a real drag,
 * and compare the item ids in order. Lists, capacity and dropped weapons are reached through
 * static calls, so they carry over from one step to the next unless reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/bag/ActiveItemBagDrag.h"
#include "items/bag/WeaponDrag.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "tests/units/manager/RegistryFixture.h"

namespace bag_test {
namespace {

using Ruvan::ActiveItemBagDrag;
using Ruvan::RItemManager;
using Ruvan::RPlayer;
using Ruvan::UIBagPop;
using Ruvan::WeaponDrag;

constexpr int kSword = 20200;
constexpr int kWand = 20101;
constexpr int kRing = 20705;
constexpr int kNoWeapon = 20100;
constexpr int kBagPatch = 30101;
constexpr int kRingPatch = 30102;

class BagCardTest : public unit_test::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        World().CreateObject("Drops")->AddComponent<Ruvan::DropItemManager>();
        World().CreateObject("Weapons")->AddComponent<Ruvan::DropWeaponManager>();
        ASSERT_NE(Manager::CreatePlayer(), nullptr);
        hero_ = RPlayer::Instance();
        // Capacity and lists are not members of this fixture, so they are put back after the
        // player is created; anything left in them would shift the cell numbers used below.
        UIBagPop::ResetBagCapacity();
        RPlayer::WeaponList().clear();
        RPlayer::ActiveItemList().clear();
    }
    static std::shared_ptr<Ruvan::RWeapon> Weapon(int id) { return RItemManager::CreateWeapon(id, true); }
    static std::vector<int> Bag() {
        std::vector<int> ids;
        for (const auto& w : RPlayer::WeaponList())
            ids.push_back(w->itemType);
        return ids;
    }
    static std::vector<int> Items() {
        std::vector<int> ids;
        for (const auto& i : RPlayer::ActiveItemList())
            ids.push_back(i->itemType);
        return ids;
    }

    RPlayer* hero_ = nullptr;
};

// Both lists are filled until there is no room, and one bag patch then makes room in both at once.
// Unlocking far more often than needed, 12 times, has to stop at the maximum instead of running
// past it. The ring slots have their own patch and their own limit.
TEST_F(BagCardTest, CapacityGrowsWithItsItemsAndStopsAtItsLimits) {
    for (int i = 0; i < UIBagPop::DefaultWeaponGrid; ++i)
        RPlayer::WeaponList().push_back(Weapon(kSword));
    EXPECT_FALSE(UIBagPop::CheckWeaponCapacity());
    for (int i = 0; i < 8; ++i)
        RPlayer::ActiveItemList().push_back(RItemManager::CreateActiveItem(10000));
    EXPECT_FALSE(UIBagPop::CheckItemCapacity());
    hero_->ObtainAnItem(kBagPatch, false, false);
    EXPECT_TRUE(UIBagPop::CheckWeaponCapacity());
    EXPECT_TRUE(UIBagPop::CheckItemCapacity());
    for (int i = 0; i < 12; ++i)
        UIBagPop::UnlockNewBagSlot();
    EXPECT_EQ(UIBagPop::NumWeaponGrid(), UIBagPop::MaxWeaponGrid);
    EXPECT_EQ(UIBagPop::NumActiveItemGrid(), UIBagPop::MaxActiveItemGrid);
    hero_->ObtainAnItem(kRingPatch, false, false);
    hero_->ObtainAnItem(kRingPatch, false, false);
    UIBagPop::UnlockNewRingSlot();
    EXPECT_EQ(UIBagPop::NumRingSlot(), UIBagPop::MaxRingSlot);
    UIBagPop::ResetBagCapacity();
    EXPECT_EQ(UIBagPop::NumWeaponGrid(), 5);
    EXPECT_EQ(UIBagPop::NumActiveItemGrid(), 5);
    EXPECT_EQ(UIBagPop::NumRingSlot(), 2);
}

TEST_F(BagCardTest, WeaponMovesFollowTheTableOfSourcesAndTargets) {
    struct Case {
        std::string what;
        int from;
        int to;
        std::vector<int> bag;  // after the move
        int melee;
        int ranged;
        int ring0;
    };
    // Numbers from 0 up are bag cells, 10000 is the melee hand, 20000 the ranged hand, 30000 + n
    // the ring slot n, and -1 outside the bag. Slot 30003 is locked because a reset bag has two
    // ring slots. The bag has no gaps: a weapon moved from cell 0 to the empty cell 7 ends up
    // right behind the last one.
    const std::vector<Case> cases = {
        {"bag sword onto the melee hand swaps", 0, 10000, {kSword, kWand, kRing}, kSword, kWand, kNoWeapon},
        {"melee hand into an empty cell",
         10000,
         4,
         {kSword, kWand, kRing, kSword},
         kNoWeapon,
         kWand,
         kNoWeapon},
        {"ranged hand into an empty cell",
         20000,
         4,
         {kSword, kWand, kRing, kWand},
         kSword,
         kNoWeapon,
         kNoWeapon},
        {"a ranged weapon onto the melee hand does nothing",
         1,
         10000,
         {kSword, kWand, kRing},
         kSword,
         kWand,
         kNoWeapon},
        {"a ring onto the ranged hand does nothing",
         2,
         20000,
         {kSword, kWand, kRing},
         kSword,
         kWand,
         kNoWeapon},
        {"a ring into an unlocked slot", 2, 30000, {kSword, kWand}, kSword, kWand, kRing},
        {"a ring onto a locked slot does nothing",
         2,
         30003,
         {kSword, kWand, kRing},
         kSword,
         kWand,
         kNoWeapon},
        {"two cells exchange", 0, 2, {kRing, kWand, kSword}, kSword, kWand, kNoWeapon},
        {"onto an empty cell: to the end", 0, 7, {kWand, kRing, kSword}, kSword, kWand, kNoWeapon},
        {"onto itself nothing", 1, 1, {kSword, kWand, kRing}, kSword, kWand, kNoWeapon},
        {"out of the bag", 1, -1, {kSword, kRing}, kSword, kWand, kNoWeapon},
    };
    for (const Case& c : cases) {
        // Each case starts from the same bag, hands and empty ring slots, as the move before it
        // has changed them.
        RPlayer::WeaponList() = {Weapon(kSword), Weapon(kWand), Weapon(kRing)};
        hero_->EquipMeleeWeapon(Weapon(kSword));
        hero_->EquipRangeWeapon(Weapon(kWand));
        for (int i = 0; i < RPlayer::NumEquipments; ++i)
            hero_->EquipEquipment(i, RItemManager::GetNoWeapon());
        RPlayer::isAutoEquip() = true;
        WeaponDrag::Move(c.from, c.to, c.to == -1);
        EXPECT_EQ(Bag(), c.bag) << c.what;
        EXPECT_EQ(hero_->meleeWeapon->itemType, c.melee) << c.what;
        EXPECT_EQ(hero_->rangeWeapon->itemType, c.ranged) << c.what;
        EXPECT_EQ(hero_->equipments[0]->itemType, c.ring0) << c.what;
        if (c.from == 10000 && c.to == 4) {
            EXPECT_FALSE(RPlayer::isAutoEquip()) << c.what;
        }
    }
    // The drops are not cleared between the cases, so this one count covers the whole table: the
    // move out of the bag drops its weapon, and none of the others may drop anything.
    EXPECT_EQ(Ruvan::DropWeaponManager::dropItems().size(), 1u);
}

// The HUD slots and the bag cells are one list, with the first HUD slot at index 0. Moving onto a
// filled place swaps the two items; moving to an empty one takes the item out and appends it, so
// those behind it move up. Each step works on the result of the one before.
TEST_F(BagCardTest, ActiveItemsMoveBetweenTheBagAndTheHudSlots) {
    RPlayer::ActiveItemList() = {RItemManager::CreateActiveItem(10000), RItemManager::CreateActiveItem(10001),
                                 RItemManager::CreateActiveItem(10002),
                                 RItemManager::CreateActiveItem(10003)};
    // From a bag cell onto the first HUD slot and back.
    ActiveItemBagDrag::Move(3, 0, false);
    EXPECT_EQ(Items(), (std::vector<int>{10003, 10001, 10002, 10000}));
    ActiveItemBagDrag::Move(0, 3, false);
    EXPECT_EQ(Items(), (std::vector<int>{10000, 10001, 10002, 10003}));
    // The first into an empty cell: the second becomes the first slot.
    ActiveItemBagDrag::Move(0, 6, false);
    EXPECT_EQ(Items(), (std::vector<int>{10001, 10002, 10003, 10000}));
    ActiveItemBagDrag::Move(1, -1, true);
    EXPECT_EQ(Items(), (std::vector<int>{10001, 10003, 10000}));
}

// The bag is centred on the origin, so a size of 800 x 1200 reaches 400 to each side and 600 up
// and down. The edge itself still belongs to the bag: 400 is inside, 401 is outside.
TEST_F(BagCardTest, OutsideTheBagIsOutsideItsBackground) {
    UIBagPop::BagSize() = {800, 1200};
    EXPECT_FALSE(UIBagPop::IsOutSideBag({0, 0}));
    EXPECT_FALSE(UIBagPop::IsOutSideBag({400, -600}));
    EXPECT_TRUE(UIBagPop::IsOutSideBag({401, 0}));
    EXPECT_TRUE(UIBagPop::IsOutSideBag({0, -601}));
}

}  // namespace
}  // namespace bag_test
