/*
 * Checks what the hero owns and wears: the stat columns items lend, the shot paths they add up to,
 * where a new weapon lands, how belongings are counted, and what an obtained or picked-up item
 * does. SetUp first puts the tests' own rows into the item table; a test then makes items from
 * those ids, hands them to the hero and reads the hero's fields back. The bag, the passive and
 * active lists, the slot counts and the wait list are reached through static accessors rather than
 * the hero, so a test that needs them empty or at their start values resets them itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/data/RDataSaver.h"
#include "hero/player/PassiveItemEffects.h"
#include "hero/player/PlayerAttribute.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "screens/bag/UIBagPop.h"
#include "tests/hero/support/HeroFixture.h"

namespace {

using namespace hero_test;
using Ruvan::PassiveItemEffects;
using Ruvan::PlayerAttribute;
using Ruvan::RItemDataData;
using Ruvan::RItemManager;

// Rows of the tests: a ring and a held wand whose one stat column the table sets, rings with a
// forward path, a plain wand, and an active item costing 3 mana.
constexpr std::int32_t kColumnRing = 20780;
constexpr std::int32_t kColumnWand = 20180;
constexpr std::int32_t kPathRing = 20781;
constexpr std::int32_t kOtherPathRing = 20782;
constexpr std::int32_t kPathWand = 20181;
constexpr std::int32_t kPlainWand = 20182;
constexpr std::int32_t kPotion = 19980;
// No row is put under this id. ObtainAnItemEdges relies on its lookup failing, so a new test row
// must not take this number.
constexpr std::int32_t kNoRow = 30999;

class HeroItemsTest : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the rows would be put into a fixture that is only half built.
        if (HasFatalFailure()) return;
        // The second argument is the kind of item: 3 for a ring, 1 for a held weapon, 0 for an
        // active item. GetOwnedWeaponCount is asked for the same numbers further down.
        RItemDataData pathRing = Item(kPathRing, 3, 0, 0);
        // Three rows carry an FPC of 1, two rings and a wand, so that wearing all of them gives a
        // sum that can be told from the lower limit of 1.
        pathRing.FPC = 1;
        RItemDataData otherPathRing = Item(kOtherPathRing, 3, 0, 0);
        otherPathRing.FPC = 1;
        RItemDataData pathWand = Item(kPathWand, 1, 10, weapon_test::kShotType);
        pathWand.FPC = 1;
        // The name picks the model shown in the hand, so this invented wand borrows that of the
        // magic wand.
        pathWand.Name = "MagicWand";
        RItemDataData plainWand = Item(kPlainWand, 1, 10, weapon_test::kShotType);
        plainWand.Name = "MagicWand";
        RItemDataData potion = Item(kPotion, 0, 0, 0);
        // For an active item this column is the mana one use costs: obtaining the potion takes the
        // hero from 1 mana to 4 in ObtainAnItemEdges.
        potion.Cooldown = 3.0f;
        // The counts by rarity below look for the potion under 2 and expect nothing under 3.
        potion.Rarity = 2;
        PutItems({pathRing, otherPathRing, pathWand, plainWand, potion});
    }

    // A ring or held wand whose one column `set` fills with 1.
    void PutColumnItems(const std::function<void(RItemDataData&)>& set) {
        // Both rows are built anew on each call, so the column filled by an earlier call is not
        // carried into the next one.
        RItemDataData ring = Item(kColumnRing, 3, 0, 0);
        RItemDataData wand = Item(kColumnWand, 1, 10, weapon_test::kShotType);
        wand.Name = "MagicWand";
        set(ring);
        set(wand);
        // The rows have to be in the table before Make is called with either id, so tests call
        // this helper first.
        PutItems({ring, wand});
    }
    // Comparing shared pointers compares addresses, so the checks against Empty() need GetNoWeapon
    // to hand out the same object each time.
    static std::shared_ptr<Ruvan::RWeapon> Empty() { return RItemManager::GetNoWeapon(); }
};

// Every column a ring adds goes when it leaves its slot; a held weapon adds the same columns except
// the four its shots read themselves.
TEST_F(HeroItemsTest, EquipThenUnequipReturnsEveryColumn) {
    // One column with its setter and a getter that reads the matching hero value as a float, which
    // is why the mana maximum is cast. heldSkips marks the attack rate and the three damage
    // columns, which a held weapon does not add to the hero.
    struct Case {
        const char* column;
        std::function<void(RItemDataData&)> set;
        std::function<float(RPlayer&)> get;
        bool heldSkips;
    };
    const Case cases[] = {
        {"MaxHP", [](RItemDataData& r) { r.MaxHP = 1; }, [](RPlayer& h) { return h.GetMaxHP(); }, false},
        {"MaxMana", [](RItemDataData& r) { r.MaxMana = 1; },
         [](RPlayer& h) { return static_cast<float>(h.GetMaxMana()); }, false},
        {"AttackRateUps", [](RItemDataData& r) { r.AttackRateUps = 1; },
         [](RPlayer& h) { return h.attackRateUps; }, true},
        {"DamageMultiplier", [](RItemDataData& r) { r.DamageMultiplier = 1; },
         [](RPlayer& h) { return h.damageMultiplier; }, true},
        {"DamageUps", [](RItemDataData& r) { r.DamageUps = 1; }, [](RPlayer& h) { return h.damageUps; },
         true},
        {"FlatDamageUps", [](RItemDataData& r) { r.FlatDamageUps = 1; },
         [](RPlayer& h) { return h.flatDamageUps; }, true},
        {"LuckUps", [](RItemDataData& r) { r.LuckUps = 1; }, [](RPlayer& h) { return h.luckUps; }, false},
        {"SpeedUps", [](RItemDataData& r) { r.SpeedUps = 1; }, [](RPlayer& h) { return h.speedUps; }, false},
        {"Spread", [](RItemDataData& r) { r.Spread = 1; }, [](RPlayer& h) { return h.spread; }, false},
        {"ElecRst", [](RItemDataData& r) { r.ElecRst = 1; }, [](RPlayer& h) { return h.elecResist; }, false},
        {"FireRst", [](RItemDataData& r) { r.FireRst = 1; }, [](RPlayer& h) { return h.fireResist; }, false},
        {"IceRst", [](RItemDataData& r) { r.IceRst = 1; }, [](RPlayer& h) { return h.iceResist; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        PutColumnItems(c.set);
        // Read anew for each case, as the starting values differ. The maximum health, for example,
        // goes from 10 to 11 with the ring and back to 10 without it.
        const float before = c.get(*hero_);
        hero_->EquipEquipment(0, Make(kColumnRing));
        EXPECT_FLOAT_EQ(c.get(*hero_), before + 1.0f) << "ring";
        hero_->EquipEquipment(0, Empty());
        EXPECT_FLOAT_EQ(c.get(*hero_), before) << "ring off";
        hero_->EquipRangeWeapon(Make(kColumnWand));
        // With SpeedUps the held wand has to add 1; with DamageUps, a skipped column, the hero's
        // value has to stay as it was.
        EXPECT_FLOAT_EQ(c.get(*hero_), before + (c.heldSkips ? 0.0f : 1.0f)) << "held";
        // The hero is not reset between cases, so the hand must be emptied here. The next case
        // equips a wand of the same id, and equipping the same id again changes no column.
        hero_->EquipRangeWeapon(Empty());
        EXPECT_FLOAT_EQ(c.get(*hero_), before) << "held off";
    }
}

// The health an item gave stays when it leaves; only health above the lowered maximum goes, as
// does mana above its maximum. The three defence items give and take their points.
TEST_F(HeroItemsTest, HealthGivenStaysButIsCutToTheNewMaximum) {
    PutColumnItems([](RItemDataData& r) {
        r.MaxHP = 2;
        r.HP = 2;
        r.MaxMana = 2;
    });
    // Starting at half health leaves room on both sides: 5 + 2 = 7 shows the gift, and 7 is still
    // below the old maximum of 10, so nothing is cut when the ring goes.
    hero_->SetHP(5.0f);
    hero_->EquipEquipment(0, Make(kColumnRing));
    EXPECT_FLOAT_EQ(hero_->GetMaxHP(), 12.0f);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 7.0f);
    hero_->EquipEquipment(0, Empty());
    EXPECT_FLOAT_EQ(hero_->GetMaxHP(), 10.0f);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 7.0f) << "the HP column is not taken back";

    // Now from full health: 10 + 2 = 12 fills the raised maximum, and taking the ring off cuts it
    // back to 10.
    hero_->SetHP(10.0f);
    hero_->EquipEquipment(0, Make(kColumnRing));
    // This has to follow the equipping, since the maximum is then 10 instead of 8. Mana filled
    // before it would stop at 8 and the cut would not show.
    hero_->SetMana(hero_->GetMaxMana());
    EXPECT_FLOAT_EQ(hero_->GetHP(), 12.0f);
    hero_->EquipEquipment(0, Empty());
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
    EXPECT_EQ(hero_->GetMana(), 8);

    // Both rings are worn together so that defence has to add up over the slots, and the zeros
    // further down show that the slots give back exactly what they took.
    hero_->EquipEquipment(0, Make(PlayerAttribute::kDefenseTradeRing));
    hero_->EquipEquipment(1, Make(PlayerAttribute::kDefenseMeleeRing));
    EXPECT_EQ(hero_->defense, 2);
    EXPECT_EQ(hero_->tradeSkill, 1);
    EXPECT_EQ(hero_->meleeDefense, 1);
    hero_->EquipEquipment(0, Empty());
    hero_->EquipEquipment(1, Empty());
    EXPECT_EQ(hero_->defense, 0);
    EXPECT_EQ(hero_->tradeSkill, 0);
    EXPECT_EQ(hero_->meleeDefense, 0);
}

// Re-equipping a weapon of the same id does not give its columns twice.
TEST_F(HeroItemsTest, TheSameIdAgainChangesNoColumn) {
    PutColumnItems([](RItemDataData& r) { r.LuckUps = 1; });
    hero_->EquipRangeWeapon(Make(kColumnWand));
    // Another Make of the same id; were its column added on top of the first, luckUps would read
    // 2.
    hero_->EquipRangeWeapon(Make(kColumnWand));
    EXPECT_FLOAT_EQ(hero_->luckUps, 1.0f);
}

// Forward paths: 1 + the items' forward counts - 1, never below 1; omnidirection mode shoots all
// around and ends on the pattern of what the hero wears then.
TEST_F(HeroItemsTest, ForwardPathsAreTheItemsSumButAtLeastOne) {
    // Nothing has been equipped yet, so the pattern is computed by hand here. The sum is 1 + 0 - 1
    // = 0, which the lower limit raises to 1. The later steps leave the update to the equip calls.
    PlayerAttribute::UpdateProjectilePattern();
    EXPECT_EQ(hero_->forwardPathCount, 1);
    hero_->EquipEquipment(0, Make(kPathRing));
    hero_->EquipEquipment(1, Make(kOtherPathRing));
    hero_->EquipRangeWeapon(Make(kPathWand));
    // Two rings and the wand give 1 + 3 - 1 = 3.
    EXPECT_EQ(hero_->forwardPathCount, 3);
    EXPECT_EQ(hero_->angledPathCount, 0);

    hero_->SetOmnidirectionMode(5.0f);
    // The mode replaces the three paths of the items instead of adding to them: 1 forward and 11
    // angled make 12 shots.
    EXPECT_EQ(hero_->forwardPathCount, 1);
    EXPECT_EQ(hero_->angledPathCount, 11);
    // Changing equipment normally recomputes the pattern; while the mode runs that must not
    // overwrite the 11 angled paths.
    hero_->EquipEquipment(1, Empty());
    EXPECT_EQ(hero_->angledPathCount, 11) << "the mode holds while it runs";
    hero_->EndOmnidirectionMode();
    // Computed from what is worn at the end, one ring and the wand: 1 + 2 - 1 = 2, not the 3 from
    // before the mode.
    EXPECT_EQ(hero_->forwardPathCount, 2);
    EXPECT_EQ(hero_->angledPathCount, 0);
}

// Where AddWeapon puts a weapon: its empty hand, the bag, or the first free unlocked ring slot.
TEST_F(HeroItemsTest, AddWeaponFillsAnEmptyHandOrTheBag) {
    // A reference to the hero's own list, so later additions show up in it and clearing it empties
    // the real bag.
    auto& bag = RPlayer::WeaponList();
    const auto first = Make(kMagicWand);
    hero_->AddWeapon(first, false);
    EXPECT_EQ(hero_->rangeWeapon, first);
    const auto second = Make(kFlameBow);
    hero_->AddWeapon(second, false);
    EXPECT_EQ(hero_->rangeWeapon, first);
    // Fatal, because the next line indexes the bag and would read past the end of an empty one.
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag[0], second);
    const auto third = Make(kTitanWand);
    // With equipNow the new wand takes the hand although it is full, and the one it displaces goes
    // to the end of the bag, behind the bow.
    hero_->AddWeapon(third, true);
    EXPECT_EQ(hero_->rangeWeapon, third);
    EXPECT_EQ(bag.back(), first);

    // While this flag is off, an empty hand is not filled without equipNow, so the sword goes to
    // the bag. The same call fills the hand once the flag is on again.
    RPlayer::isAutoEquip() = false;
    const auto sword = Make(kShortSword);
    hero_->AddWeapon(sword, false);
    EXPECT_EQ(hero_->meleeWeapon, Empty()) << "the melee hand was emptied by hand";
    EXPECT_EQ(bag.back(), sword);
    RPlayer::isAutoEquip() = true;
    hero_->AddWeapon(Make(kShortSword), false);
    EXPECT_EQ(hero_->meleeWeapon->itemType, kShortSword);
    EXPECT_EQ(hero_->GetCurrentWeaponName(), "ShortSword");

    bag.clear();
    // The trace below holds for two unlocked slots alone, so any other count stops the test here.
    ASSERT_EQ(Ruvan::UIBagPop::NumRingSlot(), 2);
    // Unlike a hand weapon, a ring stays in the bag without equipNow even though both slots are
    // free and the auto-equip flag is on.
    hero_->AddWeapon(Make(kPathRing), false);
    EXPECT_EQ(bag.size(), 1u) << "a ring without equipNow";
    hero_->AddWeapon(Make(kPathRing), true);
    hero_->AddWeapon(Make(kOtherPathRing), true);
    // Slots 0 and 1 are taken by now, so this ring joins the one already in the bag, which makes
    // 2.
    hero_->AddWeapon(Make(kOtherPathRing), true);
    EXPECT_EQ(hero_->equipments[0]->itemType, kPathRing);
    EXPECT_EQ(hero_->equipments[1]->itemType, kOtherPathRing);
    EXPECT_EQ(hero_->equipments[2], Empty()) << "slot 2 is locked";
    EXPECT_EQ(bag.size(), 2u);
}

// The counts the pools ask for.
TEST_F(HeroItemsTest, CountsOfWhatTheHeroOwns) {
    auto& bag = RPlayer::WeaponList();
    hero_->EquipRangeWeapon(Make(kMagicWand));
    // With the wand in the hand this makes three magic wands. The ring 20605 is there for the
    // golden ring and rarity counts below.
    bag = {Make(kMagicWand), Make(kMagicWand), Make(20605)};
    EXPECT_EQ(hero_->GetOwnedItemCount(kMagicWand), 3);
    hero_->EquipMeleeWeapon(Make(kShortSword));
    // The passive list holds plain ids and may hold one twice, which counts as two; the active
    // list holds item objects.
    RPlayer::PassiveItemList() = {30038, 30038};
    RPlayer::ActiveItemList() = {RItemManager::CreateActiveItem(kPotion)};
    EXPECT_EQ(hero_->GetOwnedItemCount(30038), 2);
    EXPECT_EQ(hero_->GetOwnedItemCount(kPotion), 1);

    hero_->EquipEquipment(0, Make(20606));
    // One golden ring lies in the bag and the other is worn, so this count, unlike the one by kind
    // and rarity, takes in the slots.
    EXPECT_EQ(hero_->GetOwnedGoldenRingCount(), 2);
    EXPECT_EQ(hero_->CheckEquipment(20606), 1);
    // Rings in their slots are not weapons the pools count.
    const std::int32_t rarity = hero_->equipments[0]->data.Rarity;
    // The one counted is 20605 in the bag, which must therefore share the rarity of the worn
    // 20606.
    EXPECT_EQ(hero_->GetOwnedWeaponCount(3, rarity), 1);
    // The hand does count here: one wand held and two in the bag.
    EXPECT_EQ(hero_->GetOwnedWeaponCount(1, hero_->rangeWeapon->data.Rarity), 3);
    EXPECT_TRUE(hero_->HasWandWithRarity(hero_->rangeWeapon->data.Rarity));
    EXPECT_FALSE(hero_->HasWandWithRarity(4));
    EXPECT_EQ(hero_->GetOwnedActiveItemCount(2), 1);
    EXPECT_TRUE(hero_->HasActiveItemWithRarity(2));
    EXPECT_FALSE(hero_->HasActiveItemWithRarity(3));

    Ruvan::RItemDataData bottle = Item(RPlayer::kHeartBottle, 0, 0, 0);
    PutItems({bottle});
    RPlayer::ActiveItemList() = {
        RItemManager::CreateActiveItem(kPotion), RItemManager::CreateActiveItem(kPotion),
        RItemManager::CreateActiveItem(kPotion), RItemManager::CreateActiveItem(RPlayer::kHeartBottle)};
    EXPECT_FALSE(hero_->IsHeartBottleEquipped()) << "fourth, not on the HUD";
    // The list keeps the same four items and just their places change, so the position alone
    // decides whether the bottle counts as equipped.
    std::swap(RPlayer::ActiveItemList()[0], RPlayer::ActiveItemList()[3]);
    EXPECT_TRUE(hero_->IsHeartBottleEquipped());
    EXPECT_FALSE(hero_->IsManaBottleEquipped());
}

// The items ObtainAnItem grants by id, with their effects and whether they stay in the passive list.
TEST_F(HeroItemsTest, ObtainAnItemActsByRow) {
    Ruvan::StoneTower& tower = Tower();
    // effect is asked after the item has been granted and returns whether the expected change is
    // there; kept says whether the id then stays among the hero's belongings. Its exact float
    // comparisons rely on the fresh start each row gets in the loop.
    struct Case {
        std::int32_t id;
        std::function<bool(RPlayer&, Ruvan::StoneTower&)> effect;
        bool kept;
    };
    const Case cases[] = {
        {30038, [](RPlayer& h, auto&) { return h.difficulty == 1; }, true},
        {30039, [](RPlayer& h, auto&) { return h.storeDiscount == -0.2f; }, true},
        {30040, [](RPlayer& h, auto&) { return h.storeDiscount == 0.2f; }, true},
        {30041, [](RPlayer& h, auto&) { return h.extraPickupRadius == 2.0f; }, true},
        {30042, [](RPlayer& h, auto&) { return h.extraHeartDropRate == 1.0f; }, true},
        {30043, [](RPlayer& h, auto&) { return h.stealing == 0.5f; }, true},
        {30047, [](RPlayer& h, auto&) { return h.stickyRadius == 0.5f; }, true},
        {30059, [](RPlayer& h, auto&) { return h.GetHP() == 7.0f; }, false},
        {30063, [](RPlayer& h, auto&) { return h.GetMana() == 4; }, false},  // 3, then the crystal's 1
        {30065, [](RPlayer&, Ruvan::StoneTower& t) { return t.GetHP() == t.GetMaxHP(); }, false},
        {30066, [](RPlayer&, Ruvan::StoneTower& t) { return t.GetMaxHP() == 70.0f && t.GetHP() == 60.0f; },
         true},
        {30067, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneMod1 == 1 && t.Runes().size() == 1; },
         true},
        {30068, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneReset == 1; }, true},
        {30069, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneOverclock == 1; }, true},
        {30070, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneExtend == 1; }, true},
        {30071, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneOverload == 1; }, true},
        {30072, [](RPlayer&, Ruvan::StoneTower& t) { return t.reactiveArmor == 1; }, true},
        {30073, [](RPlayer&, Ruvan::StoneTower& t) { return t.zoneDeathTrap == 1; }, true},
        {30074, [](RPlayer&, Ruvan::StoneTower& t) { return t.guardianDrone == 1; }, true},
        {30075,
         [](RPlayer&, Ruvan::StoneTower& t) {
             // The whole list is compared, so an entry left over from an earlier row would fail
             // this case; the loop clears the list for that reason.
             return t.forcedRecall == 1 && RUnitManager::WaitList() == std::vector<std::int32_t>{120};
         },
         true},
        {30100, [](RPlayer&, auto&) { return RUnitManager::IsPiggyBankOpen(); }, true},
        {30101, [](RPlayer&, auto&) { return Ruvan::UIBagPop::NumWeaponGrid() == 6; }, true},
        {30102, [](RPlayer&, auto&) { return Ruvan::UIBagPop::NumRingSlot() == 3; }, true},
        {30103, [](RPlayer& h, auto&) { return h.tradeSkill == 1; }, true},
        {30104, [](RPlayer& h, auto&) { return h.manaCharge == 2; }, true},
        {30107, [](RPlayer& h, auto&) { return h.assassin == 1; }, true},
        {30002, [](RPlayer& h, auto&) { return h.speedUps == 1.0f; }, true},
        {30025, [](RPlayer& h, auto&) { return h.IsResurrectable(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh hero, tower and bag for each row.
        hero_->Initialize();
        // The list outlives the hero's Initialize as far as this test relies on it, so it is
        // emptied separately; the count after the grant must be exactly 1 or 0.
        RPlayer::PassiveItemList().clear();
        RUnitManager::WaitList().clear();
        // Undoes what earlier rows did to the shared tower, such as its raised maximum health and
        // its zone counters.
        tower.Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(RUnitManager::kStoneTowerType));
        // Set after Initialize and below the maximum of 50, so that a full repair shows. Item
        // 30066 then adds 20 to both values: 40 becomes 60 and 50 becomes 70.
        tower.SetHP(40.0f);
        // Items 30101 and 30102 raise these two static counts, so they go back to their start
        // values for the next row.
        Ruvan::UIBagPop::NumWeaponGrid() = Ruvan::UIBagPop::kStartWeaponGrid;
        Ruvan::UIBagPop::NumRingSlot() = Ruvan::UIBagPop::kStartRingSlot;
        // Low enough for the healing of 30059 to show in full: 5 + 2 = 7, under the maximum of 10.
        hero_->SetHP(5.0f);
        hero_->ObtainAnItem(c.id, false, true);
        EXPECT_TRUE(c.effect(*hero_, tower));
        EXPECT_EQ(hero_->GetOwnedItemCount(c.id), c.kept ? 1 : 0);
    }
}

// Healing at full health and mana at its maximum change nothing but the mana item still charges;
// two tower stones raise the tower by 40; a totem or an id without a row gives nothing.
TEST_F(HeroItemsTest, ObtainAnItemEdges) {
    hero_->ObtainAnItem(30058, false, false);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
    hero_->SetMana(hero_->GetMaxMana());
    hero_->ObtainAnItem(30061, false, false);
    EXPECT_EQ(hero_->GetMana(), hero_->GetMaxMana());

    Ruvan::StoneTower& tower = Tower();
    const float max = tower.GetMaxHP();
    hero_->ObtainAnItem(30066, false, false);
    hero_->ObtainAnItem(30066, false, false);
    EXPECT_FLOAT_EQ(tower.GetMaxHP(), max + 40.0f);

    // A copy, not a reference, so it keeps the list as it stood after the two tower stones and can
    // be compared with the list after the calls that must add nothing.
    const auto passives = RPlayer::PassiveItemList();
    hero_->ObtainAnItem(40000, false, false);
    // Cleared after the totem, so the error found below has to come from the two calls with the id
    // that has no row.
    log_.Clear();
    hero_->ObtainAnItem(kNoRow, false, false);
    hero_->AddPassiveItem(kNoRow);
    EXPECT_EQ(RPlayer::PassiveItemList(), passives);
    EXPECT_TRUE(log_.Contains("error"));

    // A weapon by id, equipped at once; an active item with the mana for one use.
    hero_->ObtainAnItem(20702, true, false);
    EXPECT_EQ(hero_->CheckEquipment(20702), 1);
    hero_->SetMana(1);
    hero_->ObtainAnItem(kPotion, false, false);
    // The 1 mana left plus the potion's cost of 3.
    EXPECT_EQ(hero_->GetMana(), 4);
    EXPECT_EQ(hero_->GetOwnedActiveItemCount(2), 1);
}

// Picking up: an active item, or a weapon the hero's pool lists; a monster's weapon is not taken.
TEST_F(HeroItemsTest, PickupTakesOnlyTheHerosWeapons) {
    hero_->PickupItem(Make(kMagicWand));
    EXPECT_EQ(hero_->rangeWeapon->itemType, kMagicWand);
    EXPECT_EQ(Played(RPlayer::kPickupSound), 1);
    // The refused weapon must leave no trace: it is not owned afterwards, and the sound count
    // stays at 1.
    hero_->PickupItem(Make(weapon_test::kClaw));
    EXPECT_EQ(hero_->GetOwnedItemCount(weapon_test::kClaw), 0);
    EXPECT_EQ(Played(RPlayer::kPickupSound), 1);
    hero_->PickupItem(RItemManager::CreateActiveItem(kPotion));
    EXPECT_EQ(RPlayer::ActiveItemList().size(), 1u);
    EXPECT_EQ(Played(RPlayer::kPickupSound), 2);
}

}  // namespace
