/*
 * Tests how an item is built from its table row: the class its id gives, its own copy of the data,
 * the weapon class the factory picks, its cost and its size in a holder. Each test first fills the
 * static item table through Table, then creates items with RItemManager, since creation fails for
 * an id that has no row. Items made for the hero are also kept in the registry, under an instance
 * id that counts up. The cost tests need a hero as well, because his manaCharge, storeDiscount and
 * worn rings enter the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/data/RDataSaver.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/BubblesWand.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/ElementalRangedWeapon.h"
#include "hero/weapons/FireworksWand.h"
#include "hero/weapons/SplinterWand.h"
#include "hero/weapons/TitanWand.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItem.h"
#include "items/model/RItemManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using Ruvan::RItem;
using Ruvan::RItemManager;
using Class = RItemManager::RItemClassEnum;

// Only the columns that these tests vary are parameters; the other columns keep the defaults of
// the row type, and a test sets further ones, such as ExHP, on the returned row.
Ruvan::RItemDataData Row(int type, int rarity = 1, float cooldown = 0.0f, int category = 0,
                         int itemClass = 0) {
    Ruvan::RItemDataData row;
    row.RItemType = type;
    row.Name = "Item" + std::to_string(type);
    row.Rarity = rarity;
    row.Cooldown = cooldown;
    row.ItemCategory = category;
    row.ItemClass = itemClass;
    return row;
}

// The item table of each test is its own; the registry starts empty.
class ItemModelTest : public testing_support::FrameworkFixture {
  protected:
    static void Table(std::vector<Ruvan::RItemDataData> rows) {
        Ruvan::RDataSaver::RItemDataDic().Fill(rows);
    }
    // Tests change manaCharge, storeDiscount and the slots only after this call, so that
    // Initialize cannot overwrite their values.
    Ruvan::RPlayer* Hero() {
        auto* hero = World().CreateObject("Player")->AddComponent<Ruvan::RPlayer>();
        hero->Initialize();
        return hero;
    }
};

TEST_F(ItemModelTest, TheIdDecidesTheClass) {
    // The ids sit on both sides of each limit: a class spans ten thousand ids, and 50000, past the
    // last range, gives the zero value of the enum.
    const std::pair<int, Class> cases[] = {
        {19999, Class::Active},  {20000, Class::Weapon}, {29999, Class::Weapon}, {30000, Class::Passive},
        {39999, Class::Passive}, {40000, Class::Totem},  {49999, Class::Totem},  {50000, Class{}}};
    std::vector<Ruvan::RItemDataData> rows;
    for (const auto& [type, itemClass] : cases)
        rows.push_back(Row(type));
    Table(rows);
    int lastId = 0;
    for (const auto& [type, itemClass] : cases) {
        SCOPED_TRACE(type);
        RItem item;
        ASSERT_TRUE(item.Init(type));
        EXPECT_EQ(item.itemClass, itemClass);
        EXPECT_EQ(item.itemType, type);
        // The first id is not fixed, so the comparison begins with the second item; 0 marks that
        // there is no earlier one.
        if (lastId != 0) {
            EXPECT_EQ(item.ID, lastId + 1);  // one instance id after the other
        }
        lastId = item.ID;
    }
    // The table files no key below 1, but the ranges still class a negative id as active.
    EXPECT_EQ(RItemManager::ClassOf(-3), Class::Active);
    // The wand range runs from 20101 to 20199 with both ends included. 20100 is outside it, being
    // the id used for the empty hand.
    EXPECT_TRUE(RItemManager::IsWand(20101) && RItemManager::IsWand(20199));
    EXPECT_FALSE(RItemManager::IsWand(20100) || RItemManager::IsWand(20200));
    // Elemental ranged weapons lie in separate groups: 20106 and 20300 belong, while 20107 and
    // 20303 just past them do not. The factory test below lists the ids in between.
    EXPECT_TRUE(RItemManager::IsElementalRangeWeapon(20106) && RItemManager::IsElementalRangeWeapon(20300));
    EXPECT_FALSE(RItemManager::IsElementalRangeWeapon(20107) || RItemManager::IsElementalRangeWeapon(20303));
}

TEST_F(ItemModelTest, AnItemKeepsItsOwnCopyOfItsRow) {
    Ruvan::RItemDataData shield = Row(20401, 1, 0, 2, 60);
    shield.ExHP = 12;
    shield.Events = {10000, 10001};
    Table({shield});
    const auto weapon = RItemManager::CreateWeapon(20401, false);
    ASSERT_NE(weapon, nullptr);
    // A shield's durability is taken from the ExHP of its row, here 12.
    EXPECT_FLOAT_EQ(weapon->durability, 12.0f);
    EXPECT_FALSE(weapon->isLocked);
    EXPECT_EQ(weapon->sourcePool, RItemManager::RItemPoolTypeEnum::None);
    // The item's copy now has three events and a fire damage of 5. The table must still show two
    // events and 0, or every later item of this type would inherit the change.
    weapon->data.Events.push_back(10002);
    weapon->data.FireDmg = 5;
    const Ruvan::RItemDataData& table = Ruvan::RDataSaver::RItemDataDic().Get(20401);
    EXPECT_EQ(table.Events.size(), 2u);
    EXPECT_EQ(table.FireDmg, 0.0f);
    EXPECT_EQ(weapon->GetClass(), Ruvan::RWeapon::ClassEnum::Shield);
    EXPECT_TRUE(RItemManager::allItems().empty());  // not usable by the hero
}

TEST_F(ItemModelTest, AnIdWithoutARowGivesNoItem) {
    Table({Row(20101)});
    // A missing row gives a null pointer and a log message rather than a half-filled item, so
    // callers must test the result before using it.
    EXPECT_EQ(RItemManager::CreateWeapon(20999, true), nullptr);
    EXPECT_EQ(RItemManager::CreateActiveItem(10999), nullptr);
    EXPECT_TRUE(log_.Contains("RItemData has no row with the key 20999"));
    EXPECT_TRUE(RItemManager::allItems().empty());
    RItem item;
    EXPECT_FALSE(item.Init(77));
    // A failed Init leaves the instance ID at 0, the value that also means no id in the class test
    // above.
    EXPECT_EQ(item.ID, 0);
}

// Each id of a weapon with behaviour of its own makes that class; every other id a plain weapon.
TEST_F(ItemModelTest, TheFactoryMakesTheClassTheIdNeeds) {
    const int ids[] = {20101, 20104, 20105, 20106, 20300, 20301, 20302,
                       20108, 20113, 20114, 20116, 20117, 20700};
    std::vector<Ruvan::RItemDataData> rows;
    for (int id : ids)
        rows.push_back(Row(id));
    Table(rows);
    // The probe pointer is null and only carries the type to test for. dynamic_cast also accepts
    // classes derived from that type, so this helper cannot prove that a weapon is plain.
    const auto is = [](int id, auto* probe) {
        const auto weapon = RItemManager::CreateWeapon(id, true);
        return weapon != nullptr && dynamic_cast<decltype(probe)>(weapon.get()) != nullptr;
    };
    for (int id : {20104, 20105, 20106, 20300, 20301, 20302})
        EXPECT_TRUE(is(id, static_cast<Ruvan::ElementalRangedWeapon*>(nullptr))) << id;
    EXPECT_TRUE(is(20108, static_cast<Ruvan::TitanWand*>(nullptr)));
    EXPECT_TRUE(is(20113, static_cast<Ruvan::SplinterWand*>(nullptr)));
    EXPECT_TRUE(is(20114, static_cast<Ruvan::ChaosWand*>(nullptr)));
    EXPECT_TRUE(is(20116, static_cast<Ruvan::BubblesWand*>(nullptr)));
    EXPECT_TRUE(is(20117, static_cast<Ruvan::FireworksWand*>(nullptr)));
    const auto plain = RItemManager::CreateWeapon(20101, true);
    // typeid compares the exact class, which rules out the special wands, as they would pass a
    // cast to RWeapon.
    EXPECT_EQ(typeid(*plain), typeid(Ruvan::RWeapon));
    // Six elemental weapons, five special wands and one plain weapon make 12 entries. The registry
    // still counts those whose local pointer ended inside the helper; 20700 has a row but is never
    // created.
    EXPECT_EQ(RItemManager::allItems().size(), 12u);
    EXPECT_EQ(RItemManager::allItems().at(plain->ID), plain);

    Table({Row(10012), Row(20100)});
    const auto item = RItemManager::CreateActiveItem(10012);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemClass, Class::Active);
    // An active item is registered without any flag, whereas CreateWeapon registers only when its
    // second argument is true.
    EXPECT_EQ(RItemManager::allItems().at(item->ID), item);
}

TEST_F(ItemModelTest, EveryEmptyHandHoldsTheOnePlaceholder) {
    Table({Row(20100)});
    const auto first = RItemManager::GetNoWeapon();
    ASSERT_NE(first, nullptr);
    // Both calls return the same shared instance, so a change made to it through one empty hand
    // would show in all the others.
    EXPECT_EQ(RItemManager::GetNoWeapon(), first);
    EXPECT_EQ(first->itemType, static_cast<int>(RItemManager::RItemTypeEnum::NoWeapon));
    EXPECT_EQ(first->itemClass, Class::Weapon);
}

// One row of the mana test: the first three values are the input and cost is the expected GetCD.
struct CostCase {
    float cooldown;
    int rarity;
    int manaCharge;
    int cost;
};

// An active item costs the whole part of its Cooldown; a Legendary one a mana less, never under 1,
// while the hero's manaCharge is 2 or more.
TEST_F(ItemModelTest, TheManaCostOfAnActiveItem) {
    // In the first case 1 - 1 = 0 is raised to 1. 3.7 counts as 3 and drops to 2 only with both
    // rarity 4 and a charge of 2; 0.5 counts as 0, and the limit still makes it 1.
    const CostCase cases[] = {{1.0f, 4, 2, 1}, {3.7f, 4, 2, 2}, {3.7f, 4, 1, 3},
                              {3.7f, 2, 2, 3}, {0.5f, 4, 3, 1}, {5.0f, 4, 0, 5}};
    Ruvan::RPlayer* hero = Hero();
    // Each case gets an id of its own, 10001 to 10006, all inside the range of active items.
    int type = 10000;
    for (const CostCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cooldown << " rarity " << c.rarity << " charge " << c.manaCharge);
        Table({Row(++type, c.rarity, c.cooldown)});
        hero->manaCharge = c.manaCharge;
        EXPECT_EQ(RItemManager::CreateActiveItem(type)->GetCD(), c.cost);
    }
}

// storeDiscount is added to 1 as a factor, so a positive discount makes the exchange dearer and a
// negative one cheaper; each haggle ring then takes off one coin.
struct ExchangeCase {
    int rarity;
    float discount;
    int haggleRings;
    int cost;
};

TEST_F(ItemModelTest, TheExchangeCostRoundsHalvesToEven) {
    Table({Row(20700, 2, 0, 3), Row(20100)});
    // The base costs behind these numbers are 3, 6, 12 and 30 for rarities 1 to 4, and 100 for 0
    // and for the unknown 9. Rounding comes last: 6.5 becomes 6 and 4.5 becomes 4, where rounding
    // halves up would give 7 and 5.
    const ExchangeCase cases[] = {
        {2, 0.25f, 1, 6},                                        // 6 x 1.25 - 1 = 6.5
        {1, 0.0f, 4, 1},                                         // 3 - 4 = -1: at least 1
        {0, 0.0f, 0, 100}, {4, 0.0f, 0, 30}, {3, -0.2f, 0, 10},  // 9.6
        {1, 0.5f, 0, 4},                                         // 4.5
        {9, 0.0f, 1, 99},
    };
    Ruvan::RPlayer* hero = Hero();
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rarity " << c.rarity);
        hero->storeDiscount = c.discount;
        // Every slot is written in each case, with the placeholder where no ring belongs, so the
        // four rings of the second case do not lower the cost in the third.
        for (int slot = 0; slot < Ruvan::RPlayer::NumEquipments; ++slot)
            hero->equipments[slot] =
                slot < c.haggleRings ? RItemManager::CreateWeapon(20700, true) : RItemManager::GetNoWeapon();
        EXPECT_EQ(RItemManager::GetExchangeCost(c.rarity), c.cost);
    }
}

// Scale and position are the expected local values under the holder, not world ones.
struct SizeCase {
    const char* name;
    int type;
    int category;
    int itemClass;
    float scale;
    engine::Vector3 position;
    engine::Vector3 rotation;  // world Euler angles
};

// In a holder of scale 2; the model starts at scale 1, raised 5 and turned 30 degrees about y.
TEST_F(ItemModelTest, ModelsAreSizedToTheirHolderStepByStep) {
    // The scales are divided by the holder's 2: 1 / 2 = 0.5 for a bow, 1.5 / 2 = 0.75 for a
    // two-handed weapon, 2 / 2 = 1 for a wand. The shield in the ring category goes through both
    // steps, 1 / 2 / 2 = 0.25, and ends with the ring's position and turn. A height of 5 means
    // that the position was left alone.
    const SizeCase cases[] = {
        {"bow", 20300, 1, 20, 0.5f, {0, 0.1f, 0}, {0, 0, 90}},
        {"ring", 20700, 3, 0, 0.5f, {0, 0.2f, 0}, {90, 0, 0}},
        {"two-handed", 20205, 2, 50, 0.75f, {0, 0.35f, 0}, {0, 30, 0}},
        {"shield", 20401, 2, 60, 0.5f, {0, 0.1f, 0}, {0, 30, 0}},
        {"wand", 20101, 1, 10, 1.0f, {0, 0.3f, 0}, {0, 30, 0}},
        {"shield worn as a ring: divided twice", 20402, 3, 60, 0.25f, {0, 0.2f, 0}, {90, 0, 0}},
        {"rune", 30070, 0, 0, 0.5f, {0, 0.2f, 0}, {0, 30, 0}},
        {"heal", 30060, 0, 0, 0.5f, {0, 5, 0}, {0, 30, 0}},
        {"anything else", 30001, 0, 0, 1.0f, {0, 5, 0}, {0, 30, 0}},
    };
    std::vector<Ruvan::RItemDataData> rows;
    for (const SizeCase& c : cases)
        rows.push_back(Row(c.type, 1, 0, c.category, c.itemClass));
    Table(rows);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* holder = World().CreateObject("Holder");
        // The holder's scale must match the 2.0f passed to NormalizeItemSize. It has no rotation
        // of its own, so the model's local and world angles agree.
        holder->GetTransform().SetLocalScale(engine::Vector3(2));
        engine::SceneObject* model = World().CreateObject("Model", &holder->GetTransform());
        engine::Transform& t = model->GetTransform();
        t.SetLocalPosition({0, 5, 0});
        t.SetLocalEulerAngles({0, 30, 0});
        RItemManager::NormalizeItemSize(c.type, t, 2.0f);
        testing_support::ExpectNear(t.GetLocalScale(), engine::Vector3(c.scale));
        testing_support::ExpectNear(t.GetLocalPosition(), c.position);
        // Directions are compared instead of Euler angles, because different angle triples can
        // describe the same rotation. Forward and up together fix it completely; forward alone
        // would miss a roll such as the bow's 90 degrees about z.
        testing_support::ExpectNear(t.GetForward(),
                                    engine::QuaternionFromEuler(c.rotation) * engine::kForward);
        testing_support::ExpectNear(t.GetUp(), engine::QuaternionFromEuler(c.rotation) * engine::kUp);
    }
}

}  // namespace
