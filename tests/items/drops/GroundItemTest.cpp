/*
 * Tests two kinds of loot on the floor: items that DropItemManager offers through a pop-up until
 * GetItem takes them, and weapons that DropWeaponManager holds until a unit collects them. The
 * fixture puts both managers and the hero in the world; each scenario drops things near the hero,
 * steps frames so that the managers can land or select them, and then reads the managers' static
 * state. The bag, the scene and the wallet are also reached through static calls, so a change made
 * early in a test still counts in its later checks. The last test covers the coins paid for goods
 * thrown in a store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropGroundItem.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItem.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "screens/bag/UIBagPop.h"
#include "screens/pickup/UIItemPickPop.h"
#include "screens/pickup/UISimpleItemPickPop.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/manager/RUnitManager.h"

namespace drop_test {
namespace {

using engine::Vector3;
using Ruvan::DropItemManager;
using Ruvan::DropWeaponManager;
using Ruvan::RItemManager;
using UIName = Ruvan::RUIManager::UINameEnum;

constexpr int kGiantRing = 20705;
constexpr int kShortSword = 20200;
constexpr int kKuchiSword = 25200;

class GroundItemTest : public unit_test::RegistryFixture {
  protected:
    // The log is cleared last, so messages written while the managers and the hero are created do
    // not count in a test. The position set here, (0, 0, 8), is the point that the drop
    // coordinates in the tests are measured from.
    void SetUp() override {
        RegistryFixture::SetUp();
        World().CreateObject("Drops")->AddComponent<DropItemManager>();
        World().CreateObject("Weapons")->AddComponent<DropWeaponManager>();
        ASSERT_NE(Manager::CreatePlayer(), nullptr);
        hero_ = Ruvan::RPlayer::Instance();
        hero_->GetObject().GetTransform().SetPosition({0, 0, 8});
        log_.Clear();
    }
    void Frames(float seconds, float dt = 0.02f) {
        // The small tolerance stops rounding in the summed t from adding a step: Frames(0.02f)
        // runs exactly one step, because 0.02 is no longer below 0.0199.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            Runtime().Step(dt);
    }
    void FillBag() {
        // The loop ends only because each push counts toward the capacity check, so the weapons
        // must go into the hero's own list.
        while (Ruvan::UIBagPop::CheckWeaponCapacity())
            Ruvan::RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(kShortSword, true));
    }
    static bool IsShown(UIName name) {
        const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
        // A pop-up that GetUI cannot find counts as not shown, so a test may ask before the screen
        // was ever opened.
        return screen != nullptr && screen->isOnScreen;
    }

    Ruvan::RPlayer* hero_ = nullptr;
};

TEST_F(GroundItemTest, ARingLetInByAFreeRingSlotGoesIntoThatSlotNeverIntoAFullBag) {
    FillBag();
    const std::size_t bag = Ruvan::RPlayer::WeaponList().size();
    ASSERT_EQ(DropItemManager::CreateDropItem({1, 0, 8}, kGiantRing, RItemManager::RItemPoolTypeEnum::Kubi),
              kGiantRing);
    // CreateDropItem only lays the item down; the manager needs a frame to choose the one in
    // reach, and the getters below read that choice.
    Frames(0.02f);
    ASSERT_NE(DropItemManager::activeObj(), nullptr);
    EXPECT_EQ(DropItemManager::ItemType(), kGiantRing);
    EXPECT_EQ(DropItemManager::ItemImageName(), "GiantRing");
    EXPECT_EQ(DropItemManager::ItemName(), "Giant Ring");
    // Despite its name, Warning returns true when there is room. Here the bag is full and a ring
    // slot is free; once the slots are filled too, it returns false.
    EXPECT_TRUE(DropItemManager::Warning(kGiantRing));

    DropItemManager::GetItem();
    EXPECT_EQ(hero_->equipments[0]->itemType, kGiantRing);
    // An unchanged bag size shows that the ring went to the slot alone and was not added to the
    // list as well.
    EXPECT_EQ(Ruvan::RPlayer::WeaponList().size(), bag);
    EXPECT_TRUE(DropItemManager::ItemDic().empty());
    EXPECT_EQ(DropItemManager::activeObj(), nullptr);

    // Every ring slot and the bag full: no room, and taking does nothing.
    for (auto& slot : hero_->equipments)
        slot = RItemManager::CreateWeapon(kGiantRing, true);
    EXPECT_FALSE(DropItemManager::Warning(kGiantRing));
    DropItemManager::CreateDropItem({1, 0, 8}, kGiantRing, RItemManager::RItemPoolTypeEnum::None);
    Frames(0.02f);
    DropItemManager::GetItem();
    // The first ring already left the dictionary, so the single entry is the second ring, still on
    // the floor after the refused GetItem.
    EXPECT_EQ(DropItemManager::ItemDic().size(), 1u);
    // Type 0 creates nothing and returns 0, while a successful drop returns its own type.
    EXPECT_EQ(DropItemManager::CreateDropItem({1, 0, 8}, 0, RItemManager::RItemPoolTypeEnum::None), 0);
}

TEST_F(GroundItemTest, TheNearestItemWithinTwoIsShownAndWalkingSwitchesIt) {
    // From x = 0 the ring is 1.5 away and the sword 1.9, both inside the limit of 2, so the ring
    // wins. After the move to x = -1 the ring is 2.5 away and the sword 0.9.
    DropItemManager::CreateDropItem({1.5f, 0, 8}, kGiantRing, RItemManager::RItemPoolTypeEnum::None);
    DropItemManager::CreateDropItem({-1.9f, 0, 8}, kShortSword, RItemManager::RItemPoolTypeEnum::None);
    // The battle flag must be set before the frame that selects the item, since that frame also
    // opens the pop-up.
    Manager::isInBattle() = true;
    Frames(0.02f);
    EXPECT_EQ(DropItemManager::ItemType(), kGiantRing);
    EXPECT_TRUE(IsShown(UIName::UISimpleItemPickPop)) << "in battle, the short pop-up";
    hero_->GetObject().GetTransform().SetPosition({-1, 0, 8});
    Frames(0.02f);
    EXPECT_EQ(DropItemManager::ItemType(), kShortSword);

    // Details replace the short pop-up by the detailed one for the same item.
    auto* simple = Ruvan::RUIManager::GetUI<Ruvan::UISimpleItemPickPop>(UIName::UISimpleItemPickPop);
    ASSERT_NE(simple, nullptr);
    simple->Details();
    Frames(0.5f);
    EXPECT_TRUE(IsShown(UIName::UIItemPickPop));
    EXPECT_FALSE(IsShown(UIName::UISimpleItemPickPop));

    // Twelve units along z puts both items out of range, which must clear the active item and
    // close the detailed pop-up too.
    hero_->GetObject().GetTransform().SetPosition({0, 0, 20});
    Frames(0.5f);
    EXPECT_EQ(DropItemManager::activeObj(), nullptr);
    EXPECT_FALSE(IsShown(UIName::UIItemPickPop));
}

TEST_F(GroundItemTest, TheDetailedPopUpShowsTheKindOfItem) {
    // The ring and the sword both have ids in the 20000s, so the weapon id range alone cannot
    // choose the icon; rings need a check of their own.
    EXPECT_STREQ(Ruvan::UIItemPickPop::KindIcon(kGiantRing), "ring_icon");
    EXPECT_STREQ(Ruvan::UIItemPickPop::KindIcon(kShortSword), "weapon_icon");
    EXPECT_STREQ(Ruvan::UIItemPickPop::KindIcon(40001), "totem_icon");
    EXPECT_STREQ(Ruvan::UIItemPickPop::KindIcon(30001), "passive_icon");
    EXPECT_STREQ(Ruvan::UIItemPickPop::KindIcon(10001), "active_icon");
}

TEST_F(GroundItemTest, TheHeroTakesADroppedWeaponByWalkingOverItOnlyWithRoomInTheBag) {
    auto ring = RItemManager::CreateWeapon(kGiantRing, true);
    DropWeaponManager::DropItem(ring);
    ASSERT_EQ(DropWeaponManager::dropItems().size(), 1u);
    EXPECT_EQ(DropWeaponManager::GetItem(hero_), nullptr) << "still flying";
    // A dropped weapon is in flight at first and GetItem passes over it until isPickable is set,
    // so the test waits 2.1 seconds.
    Frames(2.1f);
    ASSERT_TRUE(DropWeaponManager::dropItems().front().isPickable);
    engine::SceneObject* obj = DropWeaponManager::dropItems().front().obj.Get();
    // The hero is moved onto the landing spot so that distance cannot be the reason for the
    // refusal below; only the full bag is left.
    hero_->GetObject().GetTransform().SetPosition(obj->GetTransform().GetPosition());

    FillBag();
    EXPECT_EQ(DropWeaponManager::GetItem(hero_), nullptr) << "a full bag";
    Ruvan::RPlayer::WeaponList().pop_back();
    // The comparison is by pointer: the hero gets the very instance that was dropped, and the
    // refused attempt before left it on the floor.
    EXPECT_EQ(DropWeaponManager::GetItem(hero_), ring);
    EXPECT_TRUE(DropWeaponManager::dropItems().empty());
}

TEST_F(GroundItemTest, AKuchiTakesOnlyWhatItsPoolListsAndFindWeaponStopsAtTheFirstInSight) {
    auto* kuchi = Manager::CreateNPC(Manager::ClanTypeEnum::Enemy, unit_test::kKuchi, {0, 0, 8})
                      ->GetComponent<Ruvan::RNPC>();
    engine::Transform& at = kuchi->GetObject().GetTransform();
    // The ring is dropped first on purpose. FindWeapon gives up at the first weapon in sight,
    // whereas GetItem goes on past the ring to the sword that the pool lists.
    DropWeaponManager::CreateDropItem(RItemManager::CreateWeapon(kGiantRing, false), at);
    DropWeaponManager::CreateDropItem(RItemManager::CreateWeapon(kKuchiSword, false), at);
    Frames(2.1f);
    // Both weapons are put on the same spot, half a unit from the kuchi, so their order in the
    // list decides and not their distance.
    for (Ruvan::ItemObject& r : DropWeaponManager::dropItems())
        r.obj->GetTransform().SetPosition({0, 0, 8.5f});
    EXPECT_EQ(DropWeaponManager::FindWeapon(*kuchi), nullptr) << "the first in sight is a ring";
    std::shared_ptr<Ruvan::RItem> taken = DropWeaponManager::GetItem(kuchi);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->itemType, kKuchiSword);
    EXPECT_EQ(DropWeaponManager::dropItems().size(), 1u);
}

TEST_F(GroundItemTest, ThrowingInAStorePaysByRarityAndWhatIsStillInTheAirIsPaidOnLeaving) {
    struct Sale {
        int rarity;
        int trade;
        int coins;
    };
    for (const Sale& s : {Sale{1, 0, 1}, Sale{0, 0, 1}, Sale{4, 2, 12}, Sale{3, 2, 7}, Sale{1, 2, 3}}) {
        Ruvan::RItem item;
        item.itemType = kShortSword;
        item.data.Rarity = s.rarity;
        // The lower limit of 1 and the trade bonus are applied here, not by SaleCoins. Rarity 4
        // with a trade of 2 gives 12, so SaleCoins returns 10; rarity 3 gives 7 - 2 = 5 and rarity
        // 1 gives 3 - 2 = 1.
        EXPECT_EQ(std::max(1, DropWeaponManager::SaleCoins(item) + s.trade), s.coins)
            << "rarity " << s.rarity;
    }
    Ruvan::RItem ice;
    ice.itemType = 10022;
    ice.data.Price = 6;
    // The scene changes the price of this item: 6 is doubled to 12 in the ice store and stays 6 in
    // the fire store.
    Manager::CurrentScene() = Manager::MapPrefabEnum::IceStoreMap;
    EXPECT_EQ(DropWeaponManager::SaleCoins(ice), 12);
    Manager::CurrentScene() = Manager::MapPrefabEnum::FireStoreMap;
    EXPECT_EQ(DropWeaponManager::SaleCoins(ice), 6);

    auto* flying = World().CreateObject("Thrown")->AddComponent<Ruvan::DropGroundItem>();
    flying->SetCoinCount(5);
    // The item is entered in the store list by hand, as one whose throw has not ended, so its 5
    // coins are still unpaid when the list is cleared.
    DropWeaponManager::_dropItemsInStore().emplace_back(flying);
    const int coins = Ruvan::GoldCount::Coin();
    DropWeaponManager::DestoryAllWeapon();
    EXPECT_EQ(Ruvan::GoldCount::Coin(), coins + 5);
    EXPECT_TRUE(DropWeaponManager::_dropItemsInStore().empty());
}

}  // namespace
}  // namespace drop_test
