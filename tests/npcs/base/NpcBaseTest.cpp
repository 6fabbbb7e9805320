/*
 * Runs the base NPC rules on units that the fixture makes: set-up and repeated set-up, the clip
 * array, alerts raised by hits, the special-attack wait, and what a death counts and drops. Most
 * cases make a unit of the plain type, change its public fields, call one method and read the
 * result back. The drop cases also feed the random draws: Script supplies the values in the order
 * they are asked for, draws_ keeps the range of each draw, and Pickups or the coin counter shows
 * the outcome. The pass number and the kill count are static state of the unit manager, so a case
 * sets the pass it needs before the death.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/data/RDataSaver.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/manager/RUnitManager.h"

namespace npc_test {
namespace {

using Ruvan::RNPC;
using Manager = Ruvan::RUnitManager;
using Kind = Ruvan::DropItemTypeEnum;
using testing_support::ExpectNear;

// A monster of no class of its own: the base's rules alone (the Kuchi adds its weapon's).
constexpr int kPlain = 420;

// A unit with one special attack of 5 s, filled before the base's set-up as a concrete class does.
class FiveSecondAttacker : public RNPC {
  public:
    using RNPC::Initialize;
    // The lists must be filled before the base runs, because the base stamps each timer with the
    // current time. Left at -100, the timer would make the attack ready at once: 5 < now + 100.
    void Initialize(const Ruvan::RUnitDataData& data) override {
        _specialAttackCD = {5.0f};
        _specialAttackTimer = {-100.0f};
        RNPC::Initialize(data);
    }
    // What the special-attack check of the trees asks.
    bool Ready(int id) const {
        // The comparison is strict, so the attack becomes ready only when more than the full wait
        // has passed since the timer's stamp.
        return GetSpecialAttackCD(id) < engine::Time::GetTime() - GetSpecialAttackTimer(id);
    }
};

class NpcBaseTest : public NpcFixture {
  protected:
    // An enemy of the base class with these drop numbers.
    RNPC* Enemy(std::vector<int> coins, Vector3 at = {0, 0, 20}) {
        RNPC* unit = Make(Clan::Enemy, kPlain, at);
        // The vector is read by position and must hold eight numbers: coin minimum and maximum,
        // then rate, minimum and maximum for hearts, then the same three for crystals. Rates are
        // percentages; a rate of 0 switches that drop off.
        unit->_coinsMin = coins[0];
        unit->_coinsMax = coins[1];
        unit->_heartRate = coins[2];
        unit->_heartMin = coins[3];
        unit->_heartMax = coins[4];
        unit->_crystalRate = coins[5];
        unit->_crystalMin = coins[6];
        unit->_crystalMax = coins[7];
        return unit;
    }
};

TEST_F(NpcBaseTest, TheSetUpTakesTheRowsWeaponAndMakesEveryFieldOfAFormerLifeNew) {
    RNPC* unit = Make(Clan::Enemy, kPlain, {0, 0, 20});
    ASSERT_NE(unit->weapon, nullptr);
    EXPECT_EQ(unit->weapon->itemType, 25200);
    EXPECT_TRUE(Ruvan::RItemManager::allItems().empty()) << "a monster's weapon is not one the hero may use";

    // A flag, a timer and a target are left over on purpose, then the same object is initialised
    // again from the same row. Any field the set-up forgets would carry into the unit's next life.
    unit->_isSpecialAttack = true;
    unit->avoidTimer = 0.4f;
    unit->SetTarget(unit);
    unit->Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(kPlain));
    EXPECT_FALSE(unit->_isSpecialAttack);
    EXPECT_FLOAT_EQ(unit->avoidTimer, 0.0f);
    EXPECT_EQ(unit->GetTarget(), nullptr);
}

TEST_F(NpcBaseTest, ClipsComeFromTheArrayWhenItsFirstEntryIsFilledElseFillIt) {
    auto clip = [](const char* name) { return std::make_shared<engine::AnimationClip>(name, 1.0f, false); };
    RNPC* own = Make(Clan::Enemy, kPlain, {0, 0, 20});
    own->animIdle = clip("idle");
    own->animWalk = nullptr;
    own->animAttack = nullptr;
    own->animHurt = nullptr;
    own->animDie = clip("die");
    // With entry 0 empty, the unit's own clips are copied into the array: idle to index 0, walk to
    // 1 and die to 3. A missing clip leaves a null entry.
    own->DefaultAnim.assign(5, nullptr);
    own->Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(kPlain));
    EXPECT_EQ(own->DefaultAnim[0], own->animIdle);
    EXPECT_EQ(own->DefaultAnim[3], own->animDie);
    EXPECT_EQ(own->DefaultAnim[1], nullptr);

    const auto idle = clip("array idle");
    // Now entry 0 is filled, so the copy runs the other way, from the array to the clips. Only
    // idle is replaced; the null at index 3 must not wipe the die clip.
    own->DefaultAnim = {idle, nullptr, nullptr, nullptr, nullptr};
    const auto die = own->animDie;
    own->Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(kPlain));
    EXPECT_EQ(own->animIdle, idle);
    EXPECT_EQ(own->animDie, die) << "an empty entry leaves its clip";
}

TEST_F(NpcBaseTest, AHitAlertsTowardItsSourceOnceAndAPhantomsHitNever) {
    RNPC* unit = Make(Clan::Enemy, kPlain, {0, 0, 20});
    Ruvan::RHitObject shot = Hit(1.0f);  // flies along +x: it came from -x
    shot.ownerUID = 999;
    EXPECT_TRUE(unit->BeCollide(&shot, nullptr));
    EXPECT_TRUE(unit->unitState.isBeHit);
    EXPECT_FLOAT_EQ(unit->GetHP(), unit->GetMaxHP() - 1.0f);
    // The alert point lies one sight length from the unit, against the shot's flight: from (0, 0,
    // 20) and +x that is (-sight, 0, 20).
    ExpectNear(unit->GetAlertPos(), Vector3(-unit->sight, 0, 20));
    EXPECT_FLOAT_EQ(unit->GetAlertTimer(), RNPC::kAlertTime);

    // Already alerted: neither the point nor the timer moves.
    Live(*unit, 1.0f, 0.1f);
    Ruvan::RHitObject other = Hit(1.0f);
    // If this second hit were taken as a new alert, the point would move to (0, 0, 20 - sight).
    other.dir = {0, 0, 1};
    unit->BeCollide(&other, nullptr);
    ExpectNear(unit->GetAlertPos(), Vector3(-unit->sight, 0, 20));
    EXPECT_NEAR(unit->GetAlertTimer(), RNPC::kAlertTime - 1.0f, 1e-4f);

    RNPC* calm = Make(Clan::Enemy, kPlain, {4, 0, 20});
    Ruvan::RHitObject ghost = Hit(1.0f);
    ghost.isOwnerPhantom = true;
    calm->BeCollide(&ghost, nullptr);
    EXPECT_LT(calm->GetHP(), calm->GetMaxHP()) << "it still hurts";
    EXPECT_FALSE(calm->GetIsAlert());

    // A still blast points the alert at the blast itself.
    RNPC* near = Make(Clan::Enemy, kPlain, {-4, 0, 20});
    engine::SceneObject* at = World().CreateObject("Blast");
    // The blast is 5 ahead of the unit in z and 3 above it. The height is dropped from the
    // direction, so the alert lands at exactly sight along +z, on the ground.
    at->GetTransform().SetPosition({-4, 3, 25});
    Ruvan::RHitObject blast;
    blast.Init(at, 0);
    blast.colliderData.moveType = MoveType::Explosion;
    blast.colliderData.colliderType = Ruvan::RHitObjectManager::ColliderTypeEnum::Sphere;
    blast.colliderData.targetCount = 5;
    blast.speed = 0.0f;
    blast.knockback = 2.0f;
    near->BeCollide(&blast, nullptr);
    ExpectNear(near->GetAlertPos(), Vector3(-4, 0, 20 + near->sight));
}

TEST_F(NpcBaseTest, AFiveSecondSpecialAttackIsNotReadyInTheUnitsFirstFiveSeconds) {
    // The clock is moved on first, so that a timer stamped with the current time can be told from
    // one left at zero.
    Frames(2.0f);
    engine::SceneObject* o = World().CreateObject("Boss");
    auto* unit = o->AddComponent<FiveSecondAttacker>();
    unit->clanType = Clan::Enemy;
    unit->RUnitType = kPlain;
    unit->Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(kPlain));
    EXPECT_FLOAT_EQ(unit->GetSpecialAttackTimer(0), engine::Time::GetTime());
    Frames(4.9f);
    EXPECT_FALSE(unit->Ready(0));
    // 4.9 + 0.2 gives 5.1 s since the set-up, just past the 5 s wait.
    Frames(0.2f);
    EXPECT_TRUE(unit->Ready(0));
    EXPECT_FLOAT_EQ(unit->GetSpecialAttackCD(7), 0.0f) << "outside the lists";
}

TEST_F(NpcBaseTest, DeathDrawsCoinsHeartsAndCrystalsInTheirOrder) {
    Ruvan::RPlayer::ActiveItemList().push_back(std::make_shared<Ruvan::RActiveItem>());
    // Coins 2 to 4, hearts at 50 percent with 1 to 3, crystals at 50 percent with exactly 1.
    RNPC* unit = Enemy({2, 4, 50, 1, 3, 50, 1, 1});
    const float maxHP = unit->GetMaxHP();
    // Coins 3, doubled (5 < 10); a heart roll 20 < 50, 2 hearts, not doubled (99); a crystal roll
    // 10 < 50, one crystal without a draw, doubled (0).
    Script({3, 5, 20, 2, 99, 10, 0});
    unit->animDie = nullptr;
    unit->Die();
    Unscript();
    // The upper bound of a draw is exclusive, so coins of 2 to 4 ask for {2, 5} and hearts of 1 to
    // 3 for {1, 4}. Each kind that drops ends with its own doubling roll of {0, 100}. Adding,
    // removing or moving a draw shifts every later scripted value.
    const std::vector<std::pair<int, int>> order = {{2, 5},   {0, 100}, {0, 100}, {1, 4},
                                                    {0, 100}, {0, 100}, {0, 100}};
    EXPECT_EQ(draws_, order);
    EXPECT_EQ(Manager::KillCount(), 1);
    EXPECT_FLOAT_EQ(Manager::DamageAmount(), maxHP);
    Frames(0.5f);
    EXPECT_EQ(Pickups(Kind::Coin), 6);
    EXPECT_EQ(Pickups(Kind::Heart), 2);
    EXPECT_EQ(Pickups(Kind::Crystal), 2);

    // The body falls on the dead layer; without a die clip it leaves at once; a second death is none.
    EXPECT_TRUE(unit->unitState.isDead);
    EXPECT_EQ(unit->GetObject().GetLayer(), engine::Layers::NameToLayer("RDeadUnit"));
    EXPECT_TRUE(unit->GetRigidbody()->GetUseGravity());
    EXPECT_TRUE(unit->NeedDespawn());
    unit->Die();
    EXPECT_EQ(Manager::KillCount(), 1);
}

TEST_F(NpcBaseTest, OnTheFinalPassAKillCountsButDropsNothingAndAPlayerSideDeathNeitherCountsNorDrops) {
    Manager::NewGamePlusCount() = 2;
    // Both rates are 100 and the coins are fixed at 5, so an enemy that was allowed to drop would
    // have to draw. The empty list shows that no draw was even asked for.
    RNPC* enemy = Enemy({5, 5, 100, 1, 1, 100, 1, 1});
    Script({0});
    enemy->Die();
    EXPECT_TRUE(draws_.empty());
    EXPECT_EQ(Manager::KillCount(), 1);
    EXPECT_FLOAT_EQ(Manager::DamageAmount(), enemy->GetMaxHP());
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), 0);

    // Back on pass zero, only the unit's side can hold back the drops.
    Manager::NewGamePlusCount() = 0;
    RNPC* friendly = Make(Clan::Player, kPlain, {0, 0, 10});
    friendly->_coinsMin = friendly->_coinsMax = 5;
    friendly->Die();
    EXPECT_TRUE(draws_.empty());
    EXPECT_EQ(Manager::KillCount(), 1);
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), 0);
}

TEST_F(NpcBaseTest, CoinsOnTheFirstPassAreHalvedButNeverBelowOne) {
    Manager::NewGamePlusCount() = 1;
    // Five coins without doubling (99) halve to 2, rounded down. The single coin below would halve
    // to 0 and is raised to 1, which brings the running total to 3.
    Script({5, 99});
    Enemy({5, 5, 0, 0, 0, 0, 0, 0})->Die();
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), 2);
    Script({1, 99});
    Enemy({1, 1, 0, 0, 0, 0, 0, 0}, {2, 0, 20})->Die();
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), 3);
}

TEST_F(NpcBaseTest, AnExtraHeartChanceOfTwoAndAHalfMakesTenPercentTwentyEight) {
    ASSERT_NE(Manager::CreatePlayer(), nullptr);
    Ruvan::RPlayer::Instance()->extraHeartDropRate = 2.5f;
    Ruvan::RPlayer::Instance()->luckUps = -1.0f;  // no doubling roll
    // The roll must be below the raised rate, so 27 drops a heart and 28 does not. Each roll needs
    // a new unit, since a dead one does not die again.
    for (const auto& [roll, hearts] : {std::pair{27, 1}, std::pair{28, 0}}) {
        RNPC* unit = Enemy({0, 0, 10, 1, 1, 0, 0, 0});
        Script({0, roll});
        unit->Die();
        Unscript();
        // No coin roll for no coins; then the heart roll.
        ASSERT_GE(draws_.size(), 2u);
        Frames(0.2f);
        EXPECT_EQ(Pickups(Kind::Heart), hearts) << "roll " << roll;
        // Clears the first roll's heart, which would otherwise be counted in the second round.
        Ruvan::DropItemManager::DestroyAllDropItems();
    }
}

}  // namespace
}  // namespace npc_test
