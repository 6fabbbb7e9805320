/*
 * Drives the unit registry through the life of a run and checks what each step leaves in its
 * lists, slots, timers and settings. Units are made through the manager, join the list of their
 * side, and leave either at once through DestroyAllNPC or in two steps, a MarkDespawn flag and
 * then the DespawnFlaggedUnits sweep. Objects are pooled and reused, so raw pointers kept by the
 * tests tell an object from its present life, which the manager's references follow. Totem slots
 * need DestroyAllNPC(true) before they accept anything. Later tests cover flags, time, the flow
 * level and the set-up from a table row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/BlackCamera.h"
#include "framework/timers/RTimerManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/manager/RegistryFixture.h"

namespace {

using namespace unit_test;
using Ruvan::PooledRef;
using Ruvan::RNPC;
using Ruvan::RUnit;
using testing_support::ExpectNear;

class RegistryTest : public RegistryFixture {
  protected:
    // True while the pool counts the object as handed out, false once it has been taken back, and
    // false as well for an object made without the pool, such as the hero. The pointer is
    // dereferenced, so it must not be null.
    static bool Pooled(const RUnit* unit) { return Ruvan::RSpawnPool::IsInUsed(&unit->GetObject()); }
};

TEST_F(RegistryTest, IdsCountFromOneAcrossCreationDespawnAndRuns) {
    // The loop stops at the first wrong id, so the later numbers can rely on exactly 40 ids having
    // been used.
    for (int i = 1; i <= 40; ++i)
        ASSERT_EQ(Make(Clan::Enemy, kKuchi, {0, 0, 20})->ID, i);
    // Emptying the registry for a new run does not restart the count. An id therefore names one
    // life of a pooled object, not the object itself.
    Manager::DestroyAllNPC(true);
    // The pooled objects come back with new ids; so does the hero of a new run.
    EXPECT_EQ(Make(Clan::Enemy, kKuchi, {0, 0, 20})->ID, 41);
    EXPECT_EQ(Manager::CreatePlayer()->ID, 42);
    // ID() reads the number the next unit will get, not the last one given: after the hero took 42
    // it stands at 43.
    EXPECT_EQ(Manager::ID(), 43);
}

// Follows one unit of each clan value from creation to its list. The lists keep the order of
// creation, so the friendly one made first is at index 0 and the clan All one at index 1.
TEST_F(RegistryTest, UnitsComeFromThePoolIntoTheListOfTheirClan) {
    RNPC* enemy = Make(Clan::Enemy, kKuchi, {1, 0, 20});
    RNPC* friendly = Make(Clan::Player, kKuchi, {2, 0, 10});
    RNPC* either = Make(Clan::All, kStraw, {3, 0, 10});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(Manager::EnemyList().size(), 1u);
    EXPECT_EQ(Manager::EnemyList()[0].Get(), enemy);
    ASSERT_EQ(Manager::FriendList().size(), 2u);
    EXPECT_EQ(Manager::FriendList()[0].Get(), friendly);
    EXPECT_EQ(Manager::FriendList()[1].Get(), either) << "clan All goes to the player's side";
    EXPECT_TRUE(Pooled(enemy));
    EXPECT_EQ(enemy->clanType, Clan::Enemy);
    EXPECT_EQ(enemy->RUnitType, kKuchi);
    ExpectNear(At(*enemy), {1, 0, 20});
    EXPECT_FLOAT_EQ(enemy->GetMaxHP(), 6.0f) << "initialised from its row";
    EXPECT_FLOAT_EQ(enemy->GetCapsuleRadius(), 0.45f);
    // Making ordinary units leaves the tower reference unset; CreateStoneTower is what fills it.
    EXPECT_EQ(Manager::StoneTower().Get(), nullptr);
}

// Creation can fail at two stages, each with its own log level: a type without a row gives a
// warning, and a row whose name leads to no usable template gives an error. In both cases the
// caller gets null and the registry stays as it was.
TEST_F(RegistryTest, AUnitTypeWithoutARowOrTemplateMakesNothing) {
    EXPECT_EQ(Manager::CreateNPC(Clan::Enemy, 4242, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "4242"));
    // A copy of a valid row is filed under a new type with a name that has no template. The lookup
    // of the row then succeeds and the failure can come from the template alone.
    Ruvan::RUnitDataData row = *Ruvan::RDataSaver::RUnitDataDic().TryGet(kKuchi);
    row.RUnitType = 4243;
    row.Name = "NoSuchUnit";
    Ruvan::RDataSaver::RUnitDataDic().Fill({row});
    EXPECT_EQ(Manager::CreateNPC(Clan::Enemy, 4243, {0, 0, 0}), nullptr);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "the unit 4243 has no template NoSuchUnit with an RNPC"));
    EXPECT_TRUE(Manager::EnemyList().empty());
    // Ids start at 1, so a value still at 1 shows that neither failed creation used up a number.
    EXPECT_EQ(Manager::ID(), 1) << "no id was taken";
}

// The hero and the tower each have their own creation call and their own reference in the manager.
// The hero bypasses the pool, while the tower also joins the friend list like any other unit of
// that side.
TEST_F(RegistryTest, TheHeroAndTheTowerOfARun) {
    RUnit* hero = Manager::CreatePlayer();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Ruvan::RPlayer::Instance(), hero);
    EXPECT_EQ(Manager::RPlayerObj().Get(), hero);
    EXPECT_FALSE(Pooled(hero)) << "the hero is made directly";
    ExpectNear(At(*hero), {0, 0, 8});
    ExpectNear(hero->GetObject().GetTransform().GetForward(), {0, 0, 1});
    EXPECT_EQ(hero->clanType, Clan::Player);
    EXPECT_EQ(hero->RUnitType, 0);
    EXPECT_FLOAT_EQ(Ruvan::RPlayer::colliderRadius(), 0.4f);

    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(Manager::StoneTower().Get(), tower);
    EXPECT_EQ(Manager::FriendList().back().Get(), tower);
    ExpectNear(At(*tower), {0, 0, 5});
    EXPECT_FLOAT_EQ(tower->colliderRadius, 1.0f);
    EXPECT_FLOAT_EQ(tower->buffRadius, 6.0f);
    EXPECT_FLOAT_EQ(tower->sight, 6.0f);
    EXPECT_TRUE(Manager::IsTower(tower->unitFlag));
    EXPECT_EQ(tower->zoneDeathTrap + tower->forcedRecall + tower->reactiveArmor, 0);
    // The effect range includes its limit and is measured in three dimensions. A point exactly 6
    // ahead is inside the radius of 6, while one 6 up and 0.1 ahead is about 6.0008 away and falls
    // outside.
    EXPECT_TRUE(tower->IsInEffectRange(At(*tower) + Vector3(0, 0, 6)));
    EXPECT_FALSE(tower->IsInEffectRange(At(*tower) + Vector3(0, 6, 0.1f)));
}

// A totem needs an index within the slots, a slot that is enabled and empty, and a type with a
// row. Each refusal below breaks one of these conditions.
TEST_F(RegistryTest, TotemsTakeOnlyEnabledEmptySlots) {
    EXPECT_FALSE(Manager::CreateTotem(kStraw, 0)) << "no slot is enabled before a run is set up";
    // The start of a run enables slots 0 to 2 and leaves the other six closed. Without this call
    // each CreateTotem below would be refused for want of an enabled slot.
    Manager::DestroyAllNPC(true);
    for (int i = 0; i < Manager::MaxTotemSlots; ++i) {
        const Ruvan::TotemSlot& slot = Manager::TotemSlots()[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.isEnabled, i < 3) << "slot " << i;
        EXPECT_EQ(slot.totem.Get(), nullptr);
    }
    // Slot 5 exists but is closed, while -1 and 9 lie just outside the valid indices 0 to 8. Type
    // 4242 is tried on the open slot 1, so there the missing row is the reason for the refusal.
    EXPECT_FALSE(Manager::CreateTotem(kStraw, 5));
    EXPECT_FALSE(Manager::CreateTotem(kStraw, -1));
    EXPECT_FALSE(Manager::CreateTotem(kStraw, 9));
    EXPECT_FALSE(Manager::CreateTotem(4242, 1)) << "a type without a row";
    // A refused totem must not leave a unit behind in the friend list.
    EXPECT_TRUE(Manager::FriendList().empty());

    ASSERT_TRUE(Manager::CreateTotem(kStraw, 0));
    EXPECT_FALSE(Manager::CreateTotem(kStraw, 0)) << "occupied";
    auto* straw = dynamic_cast<RNPC*>(Manager::TotemSlots()[0].totem.Get());
    ASSERT_NE(straw, nullptr);
    EXPECT_EQ(Manager::FriendList().back().Get(), straw);
    ExpectNear(straw->BornPos, Ruvan::TotemSlot::GetSlotPosition(0));
    ExpectNear(At(*straw), Ruvan::TotemSlot::GetSlotPosition(0));
    ExpectNear(straw->GetObject().GetTransform().GetForward(), {0, 0, 1});
    EXPECT_TRUE(Manager::IsTotem(straw->unitFlag));

    // A level and an extra open slot are set by hand so that the reset has something to undo. The
    // new run must bring back level 0 and close slot 5 again, and slot 0 must accept a totem once
    // more.
    Manager::TotemSlots()[0].slotLevel = 2;
    Manager::TotemSlots()[5].isEnabled = true;
    Manager::DestroyAllNPC(true);
    EXPECT_FALSE(Pooled(straw));
    EXPECT_EQ(Manager::TotemSlots()[0].totem.Get(), nullptr);
    EXPECT_EQ(Manager::TotemSlots()[0].slotLevel, 0);
    EXPECT_FALSE(Manager::TotemSlots()[5].isEnabled);
    EXPECT_TRUE(Manager::CreateTotem(kStraw, 0));
}

// Two totems of the same type stand in slots 0 and 2, so the removal has to go by the unit and not
// by its type.
TEST_F(RegistryTest, RemovingATotemFreesTheFirstSlotHoldingItOnly) {
    Manager::DestroyAllNPC(true);
    ASSERT_TRUE(Manager::CreateTotem(kStraw, 0));
    ASSERT_TRUE(Manager::CreateTotem(kStraw, 2));
    // The pointer is read before the removal, because the slot's own reference is null afterwards.
    RUnit* first = Manager::TotemSlots()[0].totem.Get();
    Manager::RemoveFromTotemSlots(first);
    EXPECT_EQ(Manager::TotemSlots()[0].totem.Get(), nullptr);
    EXPECT_NE(Manager::TotemSlots()[2].totem.Get(), nullptr);
    // Null is a legal argument. Slots 0 and 1 already hold nothing at this point, and the totem in
    // slot 2 must stay.
    Manager::RemoveFromTotemSlots(nullptr);
    EXPECT_NE(Manager::TotemSlots()[2].totem.Get(), nullptr);
}

// The flag of DestroyAllNPC decides how much goes. With false the enemies and the spawns still to
// come are cleared, while friends, followers and the waiting list stay. With true those go too,
// and only the hero is left.
TEST_F(RegistryTest, DestroyAllNPCReturnsUnitsAtOnceAndStopsPendingSpawns) {
    RUnit* hero = Manager::CreatePlayer();
    RNPC* enemy = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    RNPC* friendly = Make(Clan::Player, kKuchi, {0, 0, 10});
    Manager::FollowerList().emplace_back(friendly);
    Manager::WaitList().push_back(12001);
    int spawned = 0;
    // The spawn is stood in for by a counter. The function refers to a local variable, so the
    // timer has to be stopped before the test body ends.
    Manager::EnemyCreateTimers().push_back(Ruvan::RTimerManager::AddTimer(0.5f, [&spawned] { ++spawned; }));
    Manager::_numEnemiesToSpawn() = 3;

    Manager::DestroyAllNPC(false);
    EXPECT_FALSE(Pooled(enemy)) << "back in the pool in the same frame";
    EXPECT_TRUE(Manager::EnemyList().empty());
    EXPECT_TRUE(Pooled(friendly));
    EXPECT_EQ(Manager::FollowerList().size(), 1u);
    EXPECT_EQ(Manager::WaitList().size(), 1u);
    EXPECT_TRUE(Manager::EnemyCreateTimers().empty());
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 0);
    // One second is twice the timer's delay of 0.5 s, so the counter would have moved if the timer
    // had merely been dropped from the list without being stopped.
    Runtime().RunFor(1.0f, 0.1f);
    EXPECT_EQ(spawned, 0);

    Manager::DestroyAllNPC(true);
    EXPECT_FALSE(Pooled(friendly));
    EXPECT_TRUE(Manager::FriendList().empty());
    EXPECT_TRUE(Manager::FollowerList().empty());
    EXPECT_TRUE(Manager::WaitList().empty());
    EXPECT_EQ(Manager::RPlayerObj().Get(), hero) << "the hero is never removed here";
}

// A raw pointer to a pooled unit stays usable after the unit has gone and then shows whichever
// unit took over the object. A PooledRef belongs to one life: it reads null after the return, even
// when the same object is in use again.
TEST_F(RegistryTest, APooledUnitsNextLifeIsNotReachedThroughAReferenceFromItsFormerLife) {
    Manager::DestroyAllNPC(true);
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    ASSERT_TRUE(Manager::CreateTotem(kStraw, 1));
    RNPC* hunter = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    RNPC* prey = Make(Clan::Player, kKuchi, {0, 0, 18});
    hunter->SetTarget(prey);
    // This reference is held outside the manager, so no list clearing can reset it. It can turn
    // null only by noticing that the life it was taken from is over.
    const PooledRef<RUnit> kept(prey);
    Manager::FollowerList().emplace_back(prey);

    Manager::DestroyAllNPC(true);
    // The same objects come back for the next run's units.
    EXPECT_EQ(Manager::CreateStoneTower(), tower);
    // The pool hands the former objects out again in a set order: the first Kuchi made now is the
    // former prey and the second is the former hunter. Swapping these two creations would break
    // the pointer comparisons, though not the rule under test.
    RNPC* again = Make(Clan::Player, kKuchi, {0, 0, 18});
    EXPECT_EQ(again, prey);
    EXPECT_EQ(Make(Clan::Enemy, kKuchi, {0, 0, 20}), hunter);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(hunter->GetTarget(), nullptr) << "its own set-up dropped the target";
    EXPECT_EQ(Manager::TotemSlots()[1].totem.Get(), nullptr);
    EXPECT_EQ(Manager::StoneTower().Get(), tower) << "set again by CreateStoneTower";

    // A reference kept by another unit reads null once the pool takes its unit back.
    hunter->SetTarget(again);
    // MarkDespawn only flags the unit; it is the sweep that gives the object back. The hunter's
    // target is read after both.
    again->MarkDespawn();
    Manager::DespawnFlaggedUnits();
    EXPECT_EQ(hunter->GetTarget(), nullptr);
    EXPECT_FALSE(Pooled(again));
}

// Flags two enemies that are not neighbours and one friend, then sweeps once. Both lists are swept
// by the same call, and removal closes the gaps without reordering, so indices 0, 2 and 4 become
// 0, 1 and 2.
TEST_F(RegistryTest, TheSweepReturnsFlaggedUnitsAndKeepsTheOthersInOrder) {
    std::vector<RNPC*> enemies;
    for (int i = 0; i < 5; ++i)
        enemies.push_back(Make(Clan::Enemy, kKuchi, {0, 0, 10.0f + static_cast<float>(i)}));
    RNPC* friendly = Make(Clan::Player, kKuchi, {0, 0, 5});
    enemies[1]->MarkDespawn();
    enemies[3]->MarkDespawn();
    friendly->MarkDespawn();
    Manager::DespawnFlaggedUnits();
    ASSERT_EQ(Manager::EnemyList().size(), 3u);
    EXPECT_EQ(Manager::EnemyList()[0].Get(), enemies[0]);
    EXPECT_EQ(Manager::EnemyList()[1].Get(), enemies[2]);
    EXPECT_EQ(Manager::EnemyList()[2].Get(), enemies[4]);
    EXPECT_TRUE(Manager::FriendList().empty());
    EXPECT_FALSE(Pooled(enemies[1]));
    // The searches follow the lists: the nearest to the despawned one's place is a remaining one.
    EXPECT_EQ(Manager::GetNearestEnemy(Clan::Player, {0, 0, 11}), enemies[0]);
}

// Hiding switches a unit's object off and leaves it registered, so it can be shown again. Clearing
// the scene is stronger for the enemies, which go back to the pool, while friends are again just
// hidden.
TEST_F(RegistryTest, HidingThePlayersSideAndClearingTheScene) {
    RNPC* friendly = Make(Clan::Player, kKuchi, {0, 0, 10});
    RNPC* enemy = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    Manager::HidePlayerNpc(true);
    EXPECT_FALSE(friendly->GetObject().ActiveSelf());
    EXPECT_EQ(Manager::FriendList().size(), 1u) << "hidden units keep their place";
    Manager::HidePlayerNpc(false);
    EXPECT_TRUE(friendly->GetObject().ActiveSelf());

    Ruvan::DropItemManager::DropCoins({0, 0, 0}, 10, false);
    // The coins do not all drop at once. This check makes sure that some are still pending, since
    // otherwise the later check for cancelled drops would prove nothing.
    EXPECT_FALSE(Ruvan::DropItemManager::IsAllDropDone());
    Manager::HideFriendUnitsAndClearScene();
    EXPECT_FALSE(Pooled(enemy));
    EXPECT_TRUE(Manager::EnemyList().empty());
    EXPECT_FALSE(friendly->GetObject().ActiveSelf());
    EXPECT_TRUE(Ruvan::DropItemManager::IsAllDropDone()) << "the drops still to come are cancelled";
}

// The one to follow is found from the order of the follower list: the entry before the asker, the
// hero for the first entry, and the last entry for a unit that is not listed.
TEST_F(RegistryTest, FollowersWalkBehindTheOneBeforeThem) {
    RUnit* hero = Manager::CreatePlayer();
    RNPC* a = Make(Clan::Player, kKuchi, {0, 0, 1});
    RNPC* b = Make(Clan::Player, kKuchi, {0, 0, 2});
    RNPC* c = Make(Clan::Player, kKuchi, {0, 0, 3});
    RNPC* newcomer = Make(Clan::Player, kKuchi, {0, 0, 4});
    EXPECT_EQ(Manager::GetUnitToFollow(newcomer), hero) << "no followers yet";
    for (RNPC* follower : {a, b, c})
        Manager::FollowerList().emplace_back(follower);
    EXPECT_EQ(Manager::GetUnitToFollow(a), hero);
    EXPECT_EQ(Manager::GetUnitToFollow(b), a);
    EXPECT_EQ(Manager::GetUnitToFollow(c), b);
    EXPECT_EQ(Manager::GetUnitToFollow(newcomer), c) << "not in the list: behind the last";
    // The follower list is not touched here by the test. Once b is swept, the search from c has to
    // step back past b's place to reach a.
    b->MarkDespawn();
    Manager::DespawnFlaggedUnits();
    EXPECT_EQ(Manager::GetUnitToFollow(c), a) << "a follower that is gone is passed over";
}

// The friend is given an id of its own, so a lookup that also read the friend list would return it
// instead of null.
TEST_F(RegistryTest, GetNpcFindsEnemiesByTheirId) {
    RNPC* friendly = Make(Clan::Player, kKuchi, {0, 0, 10});
    RNPC* first = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    RNPC* second = Make(Clan::Enemy, kKuchi, {0, 0, 21});
    EXPECT_EQ(Manager::GetNpc(second->ID), second);
    EXPECT_EQ(Manager::GetNpc(first->ID), first);
    EXPECT_EQ(Manager::GetNpc(friendly->ID), nullptr) << "only enemies";
    EXPECT_EQ(Manager::GetNpc(999), nullptr);
}

// The monster stands at depth 20 and faces toward smaller depths. The alert point counts as in
// front when it is nearer than the weapon's reach and less than about 60 degrees off that
// direction to either side.
TEST_F(RegistryTest, ATargetInFrontIsAlertedNearerThanTheWeaponsReachAndWithinSixtyDegreesOfBackward) {
    RNPC* npc = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    // Turns an angle from the facing direction and a distance into a point. At 0 degrees and 1
    // this is (0, 0, 19), straight ahead; at 180 degrees it is (0, 0, 21), behind the monster.
    const auto facing = [](float degrees, float distance) {
        const float r = degrees * 3.14159265f / 180.0f;
        return engine::Vector3(distance * std::sin(r), 0.0f, 20.0f - distance * std::cos(r));
    };
    // The point lies straight ahead at distance 1, so with the weapon taken away the missing
    // weapon is the one thing that can make the answer false.
    npc->SetAlert(facing(0, 1));
    npc->AssignWeapon(nullptr);  // its row's own weapon
    EXPECT_FALSE(Manager::IsTargetInfront(*npc)) << "no weapon";
    npc->AssignWeapon(Ruvan::RItemManager::CreateWeapon(20200, false));  // its swing reaches 1.8
    ASSERT_NE(npc->weapon, nullptr);
    struct Case {
        float degrees;
        float distance;
        bool infront;
    };
    // The pairs sit on both sides of each limit: 59 and 61 degrees for the angle, 1.7 and 1.9 for
    // the reach of 1.8. The case at -59 shows that the side does not matter.
    for (const Case c : {Case{0, 1, true}, Case{59, 1.7f, true}, Case{61, 1, false}, Case{-59, 1, true},
                         Case{0, 1.9f, false}, Case{180, 1, false}}) {
        npc->SetAlert(facing(c.degrees, c.distance));
        EXPECT_EQ(Manager::IsTargetInfront(*npc), c.infront) << c.degrees << " degrees at " << c.distance;
    }
    npc->ResetAlert();
    EXPECT_FALSE(Manager::IsTargetInfront(*npc)) << "not alerted";
}

// Only enemies that are not dead are hurt. The dead one is given 3 health by hand, so that a hit
// on it would show as a change.
TEST_F(RegistryTest, DamageAllEnemiesHurtsTheLivingEnemiesWithAnEffectAndANumber) {
    RNPC* a = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    RNPC* dead = Make(Clan::Enemy, kKuchi, {2, 0, 20});
    RNPC* friendly = Make(Clan::Player, kKuchi, {0, 0, 10});
    dead->unitState.isDead = true;
    dead->SetHP(3.0f);
    Manager::DamageAllEnemies(2.5f);
    EXPECT_FLOAT_EQ(a->GetHP(), 3.5f);
    EXPECT_FLOAT_EQ(dead->GetHP(), 3.0f);
    EXPECT_FLOAT_EQ(friendly->GetHP(), 6.0f);
    EXPECT_EQ(PopupsWithText("2.5").size(), 1u);
    int effects = 0;
    // Effects are found by name among the active root objects. There must be exactly one, placed
    // 1.2 above the living enemy, so the dead one gets no effect either.
    for (engine::SceneObject* root : World().Roots())
        if (root->ActiveSelf() && root->GetName() == Manager::kDamageAllEffect) {
            ++effects;
            ExpectNear(root->GetTransform().GetPosition(), {0, 1.2f, 20});
        }
    EXPECT_EQ(effects, 1);

    // The setting hides the number and leaves the damage alone: health still falls from 3.5 to
    // 2.5, but no text "1" appears.
    Manager::showDamageNumber() = false;
    Manager::DamageAllEnemies(1.0f);
    EXPECT_FLOAT_EQ(a->GetHP(), 2.5f);
    EXPECT_TRUE(PopupsWithText("1").empty());
}

// One flag text with the answer expected from each of the eight readers.
struct FlagCase {
    const char* text;
    bool boss, basic, melee, alive, totem, tower, phantom, familiar;
};

// The flag is a row of hexadecimal digits that are read separately. In "11212", from the right, 2
// makes a boss, 1 a unit that is not melee, 2 a totem, 1 a phantom and 1 a familiar. Reading the
// text as decimal would mix the digits: "10" would become 0xA and land in the lowest one.
TEST_F(RegistryTest, FlagNibblesReadFromTheirHexadecimalText) {
    const FlagCase cases[] = {
        // text    boss   basic  melee  alive  totem  tower  phantom familiar
        {"", false, true, true, true, false, false, false, false},
        {"2", true, false, true, true, false, false, false, false},
        {"1", false, false, true, true, false, false, false, false},
        {"10", false, true, false, true, false, false, false, false},
        {"200", false, true, true, false, true, false, false, false},
        {"300", false, true, true, false, false, true, false, false},
        {"1000", false, true, true, true, false, false, true, false},
        {"3000", false, true, true, true, false, false, false, false},
        {"10000", false, true, true, true, false, false, false, true},
        {"11212", true, false, false, false, true, false, true, true},
    };
    // Each reader compares its digit with one value instead of testing a bit, so "3000" is no
    // phantom although it contains the bit of "1000". Totems and towers, 2 and 3 in the third
    // digit, both count as not alive.
    for (const FlagCase& c : cases) {
        const std::uint32_t flag = Ruvan::RUnitDataData::ParseUnitFlag(c.text);
        const std::string at = std::string("flag \"") + c.text + "\"";
        EXPECT_EQ(Manager::IsBoss(flag), c.boss) << at;
        EXPECT_EQ(Manager::IsBasicUnit(flag), c.basic) << at;
        EXPECT_EQ(Manager::IsMeleeUnit(flag), c.melee) << at;
        EXPECT_EQ(Manager::IsAlive(flag), c.alive) << at;
        EXPECT_EQ(Manager::IsTotem(flag), c.totem) << at;
        EXPECT_EQ(Manager::IsTower(flag), c.tower) << at;
        EXPECT_EQ(Manager::IsPhantom(flag), c.phantom) << at;
        EXPECT_EQ(Manager::IsFamiliar(flag), c.familiar) << at;
    }
    // By type, from the row: a missing row is no boss but basic.
    EXPECT_FALSE(Manager::IsBossType(kTower));
    EXPECT_TRUE(Manager::IsBasicUnitType(kKuchi));
    EXPECT_FALSE(Manager::IsBossType(4242));
    EXPECT_TRUE(Manager::IsBasicUnitType(4242));
    // A copied row with the flag "12" has 2 as its lowest digit and 1 above it. The type is a boss
    // and therefore not basic, as the lookup by type must report.
    Ruvan::RUnitDataData boss = *Ruvan::RDataSaver::RUnitDataDic().TryGet(kKuchi);
    boss.RUnitType = 1030;
    boss.UnitFlag = "12";
    Ruvan::RDataSaver::RUnitDataDic().Fill({boss});
    EXPECT_TRUE(Manager::IsBossType(1030));
    EXPECT_FALSE(Manager::IsBasicUnitType(1030));
}

// Starts from a flag in which all five digits are set, so that a setter spilling into a
// neighbouring digit would show.
TEST_F(RegistryTest, FlagSettersChangeTheirNibbleOnly) {
    RNPC* unit = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    unit->unitFlag = 0x12212u;
    Manager::SetToRangedUnit(*unit);
    EXPECT_EQ(unit->unitFlag, 0x12212u);
    Manager::SetToMeleeUnit(*unit);
    EXPECT_EQ(unit->unitFlag, 0x12202u);
    Manager::SetToRangedUnit(*unit);
    EXPECT_EQ(unit->unitFlag, 0x12212u);

    Manager::SetPhantom(*unit, true);  // bit 12 only: a nibble of 2 becomes 3
    EXPECT_EQ(unit->unitFlag, 0x13212u);
    // The two records of a phantom can disagree: the digit is now 3, which the flag reader does
    // not accept as 1, while the unit's state says phantom. Clearing the whole digit first makes
    // both agree again on the next set.
    EXPECT_FALSE(Manager::IsPhantom(unit->unitFlag));
    EXPECT_TRUE(unit->unitState.isPhantom);
    Manager::SetPhantom(*unit, false);  // the whole nibble
    EXPECT_EQ(unit->unitFlag, 0x10212u);
    EXPECT_FALSE(unit->unitState.isPhantom);
    Manager::SetPhantom(*unit, true);
    EXPECT_TRUE(Manager::IsPhantom(unit->unitFlag));
}

// Pausing and changing the speed are separate mechanisms. A pause sets the time scale to 0 without
// touching the physics step, and resuming sets it to 1 rather than to the value from before the
// pause.
TEST_F(RegistryTest, PauseAndTimeScale) {
    Manager::PauseTime();
    EXPECT_TRUE(Manager::IsTimePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f) << "the physics step is untouched";
    // The scale is moved by hand so that a repeated pause would be noticed if it wrote 0 again.
    // The same trick is used below for a repeated resume.
    engine::Time::SetTimeScale(0.5f);
    Manager::PauseTime();  // already paused: nothing
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    Manager::ResumeTime();
    EXPECT_FALSE(Manager::IsTimePaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    engine::Time::SetTimeScale(0.5f);
    Manager::ResumeTime();  // not paused: nothing
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    // The physics step is scaled along with time: 0.02 × 0.05 = 0.001 and 0.02 × 0.5 = 0.01. Going
    // back to 1 restores 0.02.
    Manager::SetTimeScale(0.05f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.001f);
    Manager::SetTimeScaleWithTime(0.5f, 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Manager::_timeScaleTimer(), 3.0f);
    Manager::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

// Checks the registry before any unit or manager exists, so a static that kept a value from an
// earlier test would show up here.
TEST_F(RegistryTest, TheRunStartsFromTheTablesInitialValues) {
    EXPECT_EQ(Manager::CurrentScene(), Manager::MapPrefabEnum::None);
    EXPECT_EQ(Manager::ThisScene(), Manager::SceneAttributeEnum::Night);
    EXPECT_EQ(Manager::ThisLevelNum(), 1);
    EXPECT_EQ(Manager::ThisWaveNum(), 0);
    EXPECT_EQ(Manager::NumWavesInLevel(), 0);
    EXPECT_EQ(Manager::NewGamePlusCount(), 0);
    EXPECT_FLOAT_EQ(Manager::_secretRoomChance(), 34.0f);
    EXPECT_FLOAT_EQ(Manager::_DefaultSecretRoomChance, 34.0f);
    EXPECT_TRUE(Manager::showDamageNumber());
    EXPECT_FALSE(Manager::_isTrackingEnabled()) << "set when the manager is made";
    EXPECT_FALSE(Manager::isInBattle() || Manager::isInSafeHouse() || Manager::isLoadRun() ||
                 Manager::isGameOverPoped() || Manager::IsPiggyBankOpen() || Manager::_pauseTime());
    EXPECT_EQ(
        Manager::KillCount() + Manager::CoinCount() + Manager::LoadRunCount() + Manager::KillerUnitType(), 0);
    EXPECT_EQ(
        Manager::_FlowLevel() + Manager::_DynamicFlowLevel() + Manager::_FailCount() + Manager::_WinCount(),
        0);
    EXPECT_TRUE(Manager::EnemyList().empty() && Manager::FriendList().empty() && Manager::WaitList().empty());
    EXPECT_EQ(Manager::RPlayerObj().Get(), nullptr);
}

TEST_F(RegistryTest, TheFlowLevelAddsTheHerosDifficultyTheWaveAndTenAPass) {
    // The scene's manager, made first as in the game: the hero's set-up reads its settings.
    Manager::Instance();
    // These values are set after the manager is made, because its creation loads the flow level
    // from the preferences and would overwrite them.
    Manager::_FlowLevel() = 3;
    Manager::_DynamicFlowLevel() = -2;
    Manager::NewGamePlusCount() = 1;
    // Worked through, 3 - 2 + 10 for one pass + 0 for the wave gives 11. The hero's difficulty of
    // 4 then makes it 15, while the raw level stays at the stored 3.
    EXPECT_EQ(Manager::GetFlowLevel(), 11) << "no hero";
    static_cast<Ruvan::RPlayer*>(Manager::CreatePlayer())->difficulty = 4;
    EXPECT_EQ(Manager::GetFlowLevel(), 15);
    EXPECT_EQ(Manager::GetRawFlowLevel(), 3);
}

// Prepares everything the manager reads when it is made: a covering image, two preferences, a run
// file and a panel.
TEST_F(RegistryTest, TheManagersCreationTakesTheSceneSettingsAndThePreferences) {
    engine::SceneObject* cover = World().CreateObject("Cover");
    auto* image = cover->AddComponent<engine::Image>();
    cover->AddComponent<Ruvan::BlackCamera>();
    image->SetColor({0, 0, 0, 0});
    engine::Preferences::SetInt("FlowLevel", 5);
    engine::Preferences::SetInt("DamageNumber", 0);
    ASSERT_TRUE(engine::Files::Write(Manager::GetRunDataPath(), "{}"));

    engine::SceneObject* host = World().CreateObject("Host");
    engine::SceneObject* panel = World().CreateObject("ScenePanel", &host->GetTransform());
    // The host is switched off while the component is added and its panel assigned. The set-up
    // then happens on activation, when SceneShowPanel is already filled in.
    host->SetActive(false);
    auto* manager = host->AddComponent<Manager>();
    manager->SceneShowPanel = engine::Ref<engine::Transform>(&panel->GetTransform(), *panel);
    host->SetActive(true);

    EXPECT_EQ(Manager::ScenePanel().Get(), &panel->GetTransform());
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_TRUE(Manager::_isTrackingEnabled());
    // The presence of the run file written above is what marks a run to be loaded.
    EXPECT_TRUE(Manager::isLoadRun());
    EXPECT_EQ(Manager::_FlowLevel(), 5);
    // The default of -1 tells a stored 0 from a missing entry, which would read as -1.
    EXPECT_EQ(engine::Preferences::GetInt("FailCount", -1), 0) << "written where missing";
    EXPECT_EQ(engine::Preferences::GetInt("WinCount", -1), 0);
    EXPECT_FALSE(Manager::showDamageNumber());
    EXPECT_EQ(manager->StartCoins, 20);
}

// The non-player set-up scales health by new game plus and the flow level.
struct HealthCase {
    const char* name;
    Clan clan;
    const char* flag;
    int hp;
    int ngp;
    int rawFlow;
    float health;
};

class NonPlayerHealthTest : public RegistryFixture, public testing::WithParamInterface<HealthCase> {};

// The side, the pass and the flow level are set before Initialize, since it works out the health
// from them. The unit is built by hand instead of through CreateNPC so that it can take an altered
// row. No hero exists, so the flow level is the raw value plus 10 a pass.
TEST_P(NonPlayerHealthTest, FollowsTheSideThePassAndTheFlowLevel) {
    const HealthCase& c = GetParam();
    Manager::NewGamePlusCount() = c.ngp;
    Manager::_FlowLevel() = c.rawFlow;
    Ruvan::RUnitDataData row = *Ruvan::RDataSaver::RUnitDataDic().TryGet(kKuchi);
    row.HP = c.hp;
    row.UnitFlag = c.flag;
    engine::SceneObject* o = World().CreateObject("Unit");
    auto* unit = o->AddComponent<RNPC>();
    unit->clanType = c.clan;
    unit->Initialize(row);
    EXPECT_FLOAT_EQ(unit->GetMaxHP(), c.health);
    EXPECT_FLOAT_EQ(unit->GetHP(), c.health);
}

// In pass 1 an enemy has three times its health up to flow level 16, and the rows above that fit a
// further 0.3 a level: 100 × (3 + 4 × 0.3) = 420 at 20, and 7 × 3.3 = 23.1 at 17. Below zero the
// elite loses health, 100 becoming 70 at -3, where the basic unit keeps its 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonPlayerHealthTest,
    testing::Values(
        // The flow level counts 10 a pass: a raw 10 in pass 1 is 20.
        HealthCase{"PassOneAtFlowTwenty", Clan::Enemy, "0", 100, 1, 10, 420.0f},
        HealthCase{"PassOneAtFlowSixteen", Clan::Enemy, "0", 100, 1, 6, 300.0f},
        HealthCase{"AboveSixteenTheFractionIsKept", Clan::Enemy, "0", 7, 1, 7, 23.1f},
        HealthCase{"AStrugglingPlayersEliteAtMinusThree", Clan::Enemy, "1", 100, 0, -3, 70.0f},
        HealthCase{"AStrugglingPlayersBasicUnitAtMinusThree", Clan::Enemy, "0", 100, 0, -3, 100.0f},
        HealthCase{"AStrugglingPlayersBossAtMinusTen", Clan::Enemy, "2", 100, 0, -10, 50.0f},
        HealthCase{"AnEliteNeverBelowOne", Clan::Enemy, "1", 0, 0, -10, 1.0f},
        HealthCase{"AFriendOnPassTwo", Clan::Player, "0", 33, 2, 0, 53.0f},
        HealthCase{"AFriendUnscaledOnTheFirstPass", Clan::Player, "1", 33, 0, -10, 33.0f}),
    [](const testing::TestParamInfo<HealthCase>& info) { return std::string(info.param.name); });

// Compares a fresh unit with the row it was made from, then follows its alert through expiry,
// reset and a second set-up.
TEST_F(RegistryTest, TheNonPlayerSetUpCopiesItsRowAndClearsItsAlert) {
    RNPC* unit = Make(Clan::Enemy, kKuchi, {0, 0, 20});
    const Ruvan::RUnitDataData& row = *Ruvan::RDataSaver::RUnitDataDic().TryGet(kKuchi);
    EXPECT_FLOAT_EQ(unit->GetSpeed(), row.Speed);
    EXPECT_FLOAT_EQ(unit->GetRunSpeed(), row.RunSpeed);
    EXPECT_FLOAT_EQ(unit->sight, row.Sight);
    EXPECT_FLOAT_EQ(unit->GetDamage(), row.Damage);
    EXPECT_FLOAT_EQ(unit->GetAttackRate(), row.AttackRate);
    EXPECT_FLOAT_EQ(unit->GetWeight(), row.Weight);
    // The drop limits share one array in the row: index 0 holds the lowest number of coins and
    // index 7 the highest number of crystals.
    EXPECT_EQ(unit->_coinsMin, row.Coins[0]);
    EXPECT_EQ(unit->_crystalMax, row.Coins[7]);
    EXPECT_EQ(unit->GetObject().GetLayer(), engine::Layers::NameToLayer("RUnit"));
    ExpectNear(unit->GetObject().GetTransform().GetForward(), {0, 0, -1});
    const auto* collider = unit->GetObject().GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_FLOAT_EQ(collider->GetMaterial().GetDynamicFriction(), 0.0f);

    // Alerted for 3 s, surprise ending with it; the next life starts calm.
    unit->SetAlert({1, 0, 2});
    unit->surprised = true;
    EXPECT_TRUE(unit->GetIsAlert());
    // 2.9 s is just short of the 3 s limit, and the next 0.2 s brings the total to 3.1 s.
    Live(*unit, 2.9f, 0.1f);
    EXPECT_TRUE(unit->GetIsAlert());
    EXPECT_TRUE(unit->surprised);
    Live(*unit, 0.2f, 0.1f);
    EXPECT_FALSE(unit->GetIsAlert());
    EXPECT_FALSE(unit->surprised);
    // The end of an alert, whether by time or by reset, clears the state but keeps the last
    // position. Callers must check GetIsAlert before they use GetAlertPos.
    ExpectNear(unit->GetAlertPos(), {1, 0, 2});
    unit->SetAlert({3, 0, 4});
    unit->ResetAlert();
    EXPECT_FALSE(unit->GetIsAlert());
    ExpectNear(unit->GetAlertPos(), {3, 0, 4});
    unit->SetAlert({3, 0, 4});
    unit->Initialize(row);
    EXPECT_FALSE(unit->GetIsAlert());
}

}  // namespace
