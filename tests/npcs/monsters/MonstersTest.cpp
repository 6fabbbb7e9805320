/*
 * Spawns the smaller monsters through the unit manager and checks their attacks, deaths, growth
 * and placement. A test usually makes a unit with Spawn, calls its methods or sets its HP, steps
 * the runtime where a timer or clip must run, and then counts hit objects, effects, kills or
 * pending timers. These counts come from global lists that keep earlier entries, so tests compare
 * with a count taken before the act or clear the lists between rounds. Where chance decides, the
 * random generator is seeded, so each run gives the same result and a test can replay a unit's own
 * draws.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/growing/BurbirdBomb.h"
#include "npcs/growing/Flowie.h"
#include "npcs/growing/FungiTower.h"
#include "npcs/growing/Illushroom.h"
#include "npcs/monsters/Burbird.h"
#include "npcs/monsters/ElementalSpirit.h"
#include "npcs/monsters/JewelScarab.h"
#include "npcs/monsters/Jumper.h"
#include "npcs/monsters/Octobit.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/arena/MapBoundary.h"

namespace npc_test {
namespace {

using Ruvan::RHitObjectManager;
using testing_support::ExpectNear;

// Unit types for the manager. Each must create the class a test asks Spawn for, or Spawn gives
// null.
constexpr int kBurbird = 100;
constexpr int kEgg = 110;
constexpr int kJumper = 320;
constexpr int kScarab = 330;
constexpr int kFlowie = 400;
constexpr int kFungiTower = 430;
constexpr int kIllushroom = 450;
constexpr int kFireSpirit = 610;

class MonstersTest : public NpcFixture {
  protected:
    // Gives null both when no unit is made and when the unit is not of class T, so one check
    // covers the two. The unit's behaviour tree is left as it is.
    template <typename T>
    T* Spawn(int type, Vector3 at = {0, 0, 20}) {
        engine::SceneObject* go = Manager::CreateNPC(Clan::Enemy, type, at);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    // Live hit objects of a type.
    static int Shots(int type) {
        // Counts every entry of the type, even one that has ended but is still listed; callers
        // compare with an earlier count or clean up first.
        int n = 0;
        for (const Ruvan::RHitObject* h : RHitObjectManager::BulletList())
            if (h != nullptr && h->hitObjectType == type) ++n;
        return n;
    }
    static engine::BehaviourTreeOwner* Owner(Ruvan::RNPC& unit) {
        return unit.GetObject().GetComponent<engine::BehaviourTreeOwner>();
    }
    int Effects(const std::string& name) {
        // Looks at active root objects with exactly this name; an effect hung under another object
        // would not be counted.
        int n = 0;
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == name) ++n;
        return n;
    }
};

TEST_F(MonstersTest, EachMonsterComesAsItsClassWithItsClips) {
    EXPECT_NE(Spawn<Ruvan::Burbird>(kBurbird), nullptr);
    EXPECT_NE(Spawn<Ruvan::BurbirdBomb>(kEgg), nullptr);
    EXPECT_NE(Spawn<Ruvan::Flowie>(kFlowie), nullptr);
    EXPECT_NE(Spawn<Ruvan::FungiTower>(kFungiTower), nullptr);
    EXPECT_NE(Spawn<Ruvan::Illushroom>(kIllushroom), nullptr);
    EXPECT_NE(Spawn<Ruvan::ElementalSpirit>(kFireSpirit), nullptr);
    Ruvan::Jumper* jumper = Spawn<Ruvan::Jumper>(kJumper);
    ASSERT_NE(jumper, nullptr);
    EXPECT_NE(jumper->animJump, nullptr);
    Ruvan::JewelScarab* scarab = Spawn<Ruvan::JewelScarab>(kScarab);
    ASSERT_NE(scarab, nullptr);
    EXPECT_NE(scarab->animJumpAttack, nullptr);
    EXPECT_NE(scarab->animLanded, nullptr);
    // All eight types share one class, clips and cooldowns, and each must come with a weapon.
    for (int type = 300; type <= 307; ++type) {
        Ruvan::Octobit* octobit = Spawn<Ruvan::Octobit>(type);
        ASSERT_NE(octobit, nullptr) << type;
        EXPECT_NE(octobit->animFlyUp, nullptr);
        EXPECT_NE(octobit->animLanded, nullptr);
        EXPECT_EQ(octobit->_specialAttackCD, (std::vector<float>{0.2f, 0.3f}));
        EXPECT_NE(octobit->weapon, nullptr) << type;
    }
    EXPECT_EQ(jumper->_specialAttackCD, std::vector<float>{0.5f});
}

TEST_F(MonstersTest, ABurbirdRagesOnceBelowSeventyPercent) {
    Ruvan::Burbird* bird = Spawn<Ruvan::Burbird>(kBurbird);
    ASSERT_NE(bird, nullptr);
    // With a maximum of 100, the HP values below read as percentages.
    bird->SetMaxHP(100.0f);
    bird->SetHP(100.0f);
    const float walk = bird->GetSpeed();
    const float run = bird->GetRunSpeed();
    const float rate = bird->GetAttackRate();
    const engine::ClipRef walkClip = bird->animWalk;

    bird->SetHP(71.0f);
    // The flag is true until the rage and false after it, so it also guards against a second one.
    EXPECT_TRUE(bird->once) << "71 % is calm";
    EXPECT_FLOAT_EQ(bird->GetSpeed(), walk);

    bird->SetHP(69.9f);
    EXPECT_FALSE(bird->once);
    EXPECT_FLOAT_EQ(bird->GetSpeed(), walk * 2.0f);
    EXPECT_FLOAT_EQ(bird->GetRunSpeed(), run * 2.0f);
    EXPECT_FLOAT_EQ(bird->GetAttackRate(), rate * 1.5f);
    // The rage replaces the walking clip with the rushing one, so later walking shows the new gait
    // without a change in the tree.
    EXPECT_EQ(bird->animWalk, bird->animRush);
    EXPECT_NE(bird->animWalk, walkClip);
    EXPECT_TRUE(bird->animPlayer->IsPlaying(bird->animAngry));
    EXPECT_FALSE(Owner(*bird)->IsTreeRunning()) << "its tree waits for the angry clip";
    // Runs just past the end of the angry clip, after which the tree must have been started again.
    Frames(bird->animAngry->GetLength() + 0.1f);
    EXPECT_TRUE(Owner(*bird)->IsTreeRunning());

    // Healed and hurt again: no second rage.
    bird->SetHP(100.0f);
    // A second rage would double the speed again, to four times the walk, and raise the attack
    // rate to 2.25 times.
    bird->SetHP(40.0f);
    EXPECT_FLOAT_EQ(bird->GetSpeed(), walk * 2.0f);
    EXPECT_FLOAT_EQ(bird->GetAttackRate(), rate * 1.5f);
}

TEST_F(MonstersTest, AFlowerThrowsASeedOnlyInItsFirstLife) {
    int seeds = 0;
    // Twelve fixed seeds cover both outcomes of the draw, and the same ones throw on every run.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        Ruvan::Flowie* flower = Spawn<Ruvan::Flowie>(kFlowie, {0, 0, 10.0f + static_cast<float>(seed)});
        ASSERT_NE(flower, nullptr);
        EXPECT_TRUE(flower->isFirstLife);
        EXPECT_TRUE(flower->isGrewUp);
        // A throw shows first as a pending timer in the manager's list, so the growth of that list
        // tells whether this death rolled one.
        const std::size_t before = Manager::EnemyCreateTimers().size();
        flower->SetHP(0.0f);
        flower->Die();  // a second call in the same death rolls nothing
        const std::size_t timers = Manager::EnemyCreateTimers().size() - before;
        EXPECT_LE(timers, 1u);
        if (timers == 1) {
            ++seeds;
            // Long enough for the timer to fire: it must take itself off the list and leave one
            // seed in the air.
            Frames(0.12f);
            EXPECT_EQ(Manager::EnemyCreateTimers().size(), before) << "the timer left the list";
            EXPECT_EQ(Shots(29003), 1);
            ASSERT_NE(flower->weapon, nullptr);
            // The flower throws with a weapon of its own, which replaces the one it held.
            EXPECT_EQ(flower->weapon->data.RItemType, Ruvan::Flowie::kSeedWeapon);
            // Clears the seed and the units, so the next throw again counts as exactly one shot
            // and no seed lands in the meantime.
            Manager::DestroyAllNPC(false);
            RHitObjectManager::CleanAll();
            Frames(0.04f);
        }
    }
    // Both bounds matter: none would mean that flowers never throw, twelve that they always do.
    EXPECT_GT(seeds, 0) << "half the first deaths throw one";
    EXPECT_LT(seeds, 12);

    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        Ruvan::Flowie* flower = Spawn<Ruvan::Flowie>(kFlowie, {0, 0, 10.0f + static_cast<float>(seed)});
        ASSERT_NE(flower, nullptr);
        // Turns the flower into a second-life one before it dies. It starts ungrown, and its
        // collider is a trigger until it has grown up.
        flower->SetGrow();
        EXPECT_FALSE(flower->isFirstLife);
        EXPECT_FALSE(flower->isGrewUp);
        EXPECT_TRUE(flower->GetObject().GetComponent<engine::Collider>()->IsTrigger());
        const std::size_t before = Manager::EnemyCreateTimers().size();
        flower->SetHP(0.0f);
        // The same seeds as above, yet no death may add a timer.
        EXPECT_EQ(Manager::EnemyCreateTimers().size(), before) << "seed " << seed;
    }
}

TEST_F(MonstersTest, ALandingSeedGrowsASecondLifeFlowerThroughItsTree) {
    Ruvan::Flowie* first = nullptr;
    // Tries seeds until a death leaves a timer behind; that flower is the one whose seed is
    // followed.
    for (std::uint64_t seed = 1; seed <= 12 && first == nullptr; ++seed) {
        engine::Random::Seed(seed);
        Ruvan::Flowie* flower = Spawn<Ruvan::Flowie>(kFlowie, {0, 0, 20});
        ASSERT_NE(flower, nullptr);
        flower->SetHP(0.0f);
        if (!Manager::EnemyCreateTimers().empty()) first = flower;
    }
    ASSERT_NE(first, nullptr);
    Ruvan::Flowie* grown = nullptr;
    // Steps one frame at a time for at most 4 s and stops as soon as the new flower appears. A
    // longer wait could miss the time when it is still growing.
    for (float t = 0.0f; t < 4.0f && grown == nullptr; t += 0.02f) {
        Runtime().Step(0.02f);
        for (const auto& ref : Manager::EnemyList())
            if (auto* f = dynamic_cast<Ruvan::Flowie*>(ref.Get()); f != nullptr && f != first) grown = f;
    }
    ASSERT_NE(grown, nullptr) << "the seed made a flower where it landed";
    EXPECT_FALSE(grown->isFirstLife);
    // The new flower may stand no further from the dead one than the throw's radius and the unit's
    // radius together.
    EXPECT_LE(glm::distance(At(*grown), At(*first)),
              Ruvan::Flowie::kSeedRadius + Ruvan::Flowie::kSeedUnitRadius);
    // It grows up through its tree.
    EXPECT_FALSE(grown->isGrewUp);
    EXPECT_TRUE(Owner(*grown)->IsTreeRunning());
    // Growing takes as long as the grow clip; the extra 0.2 s leaves room for the tree to act on
    // its end.
    Frames(grown->animGrow->GetLength() + 0.2f);
    EXPECT_TRUE(grown->isGrewUp);
    EXPECT_FALSE(grown->GetObject().GetComponent<engine::Collider>()->IsTrigger());
}

TEST_F(MonstersTest, ASeedTimerIsCancelledWithTheBattle) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        Ruvan::Flowie* flower = Spawn<Ruvan::Flowie>(kFlowie);
        ASSERT_NE(flower, nullptr);
        flower->SetHP(0.0f);
        // Stops at the first death that throws, with its timer still pending.
        if (!Manager::EnemyCreateTimers().empty()) break;
    }
    ASSERT_FALSE(Manager::EnemyCreateTimers().empty());
    Manager::DestroyAllNPC(true);
    // In the test of the first life a seed is out within 0.12 s, so after 0.2 s a timer that had
    // not been cancelled would have fired.
    Frames(0.2f);
    EXPECT_EQ(Shots(29003), 0);
}

TEST_F(MonstersTest, AMushroomTowerInAFullArenaTakesItsFifthSpot) {
    // Kuchis every 3 leave no spot of the tower's range free.
    for (float x = -3.0f; x <= 3.0f; x += 3.0f)
        for (float z = 5.0f; z <= 35.0f; z += 3.0f)
            ASSERT_NE(Make(Clan::Enemy, unit_test::kKuchi, {x, 0, z}), nullptr);
    // The same seed is set again below to replay the tower's draws. This holds only while the
    // tower draws x before z on each try and nothing else draws before it is placed.
    engine::Random::Seed(77);
    Ruvan::FungiTower* tower = Spawn<Ruvan::FungiTower>(kFungiTower);
    ASSERT_NE(tower, nullptr);

    engine::Random::Seed(77);
    Vector3 spot(0.0f);
    // Every try is taken as blocked, so the last pair drawn is the one that counts. The tower does
    // not give up: it stands there although the spot is not free.
    for (int i = 0; i < Ruvan::FungiTower::kPlaceTries; ++i) {
        const float x =
            engine::Random::Range(Ruvan::MapBoundary::MinX + 2.0f, Ruvan::MapBoundary::MaxX - 2.0f);
        const float z =
            engine::Random::Range(Ruvan::MapBoundary::MinZ + 5.0f, Ruvan::MapBoundary::MaxZ - 2.0f);
        spot = Vector3(x, 0.0f, z);
    }
    ExpectNear(At(*tower), spot, 1e-4f);
}

TEST_F(MonstersTest, AMushroomTowerTakesTheFirstFreeSpot) {
    // In an empty arena the first pair drawn must be taken; a second try would move the tower off
    // the replayed spot.
    engine::Random::Seed(5);
    Ruvan::FungiTower* tower = Spawn<Ruvan::FungiTower>(kFungiTower);
    ASSERT_NE(tower, nullptr);
    engine::Random::Seed(5);
    const float x = engine::Random::Range(Ruvan::MapBoundary::MinX + 2.0f, Ruvan::MapBoundary::MaxX - 2.0f);
    const float z = engine::Random::Range(Ruvan::MapBoundary::MinZ + 5.0f, Ruvan::MapBoundary::MaxZ - 2.0f);
    ExpectNear(At(*tower), Vector3(x, 0, z), 1e-4f);
}

TEST_F(MonstersTest, AnIllushroomExplodesOnceAndDropsLootEitherWay) {
    for (bool byAttack : {true, false}) {
        SCOPED_TRACE(byAttack ? "attacking" : "killed");
        Ruvan::Illushroom* mushroom = Spawn<Ruvan::Illushroom>(kIllushroom);
        ASSERT_NE(mushroom, nullptr);
        EXPECT_TRUE(Ruvan::MapBoundary::IsValidPosition(At(*mushroom)));
        // The first round's effect and blast may still be there in the second, so each round
        // counts from where it starts.
        const int kills = Manager::KillCount();
        const int effects = Effects(Ruvan::Illushroom::kExplosionEffect);
        const int blasts = Shots(25037);
        if (byAttack) {
            // The attack is itself the mushroom's death, so the second call meets a dead unit and
            // must add no kill, effect or blast.
            mushroom->Attack();
            mushroom->Attack();
        } else {
            mushroom->SetHP(0.0f);
            // The HP has already brought the death about; this repeat must do nothing.
            mushroom->Die();
        }
        EXPECT_TRUE(mushroom->unitState.isDead);
        EXPECT_EQ(Manager::KillCount(), kills + 1) << "its loot once";
        EXPECT_EQ(Effects(Ruvan::Illushroom::kExplosionEffect), effects + 1);
        EXPECT_EQ(Shots(25037), blasts + 1);
    }
    // Without a weapon: the death and its effect, no blast.
    Ruvan::Illushroom* unarmed = Spawn<Ruvan::Illushroom>(kIllushroom);
    ASSERT_NE(unarmed, nullptr);
    // The blast needs the weapon, but the death and its effect must not depend on it.
    unarmed->AssignWeapon(nullptr);
    const int blasts = Shots(25037);
    const int effects = Effects(Ruvan::Illushroom::kExplosionEffect);
    unarmed->Attack();
    EXPECT_TRUE(unarmed->unitState.isDead);
    EXPECT_EQ(Shots(25037), blasts);
    EXPECT_EQ(Effects(Ruvan::Illushroom::kExplosionEffect), effects + 1);
}

TEST_F(MonstersTest, AnEggBurstsOncePerDeath) {
    Ruvan::BurbirdBomb* egg = Spawn<Ruvan::BurbirdBomb>(kEgg);
    ASSERT_NE(egg, nullptr);
    EXPECT_FALSE(egg->isGrewUp);
    egg->SetHP(0.0f);
    // The burst came with the HP reaching zero; a second call must not add another.
    egg->Die();
    EXPECT_TRUE(egg->unitState.isDead);
    EXPECT_EQ(Shots(Ruvan::BurbirdBomb::kBurstWeapon), 1);
    EXPECT_EQ(Effects(Ruvan::BurbirdBomb::kBurstEffect), 1);
}

TEST_F(MonstersTest, ASpiritBurstsIntoTwoHitObjectsThenDropsItsLootAtTheEndOfItsFastDeath) {
    Ruvan::ElementalSpirit* spirit = Spawn<Ruvan::ElementalSpirit>(kFireSpirit);
    ASSERT_NE(spirit, nullptr);
    const int kills = Manager::KillCount();
    spirit->SetHP(0.0f);
    EXPECT_TRUE(spirit->unitState.isDead);
    // The collider goes off at once, though the body stays until its clip ends, so the dying
    // spirit no longer blocks or gets hit.
    EXPECT_FALSE(spirit->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(Manager::KillCount(), kills) << "no loot yet";
    EXPECT_EQ(Shots(8005), 0);
    // The clip plays faster than normal, so it lasts its length divided by that speed.
    const float clip = spirit->animDie->GetLength() / Ruvan::ElementalSpirit::kDieClipSpeed;
    for (float t = 0.0f; t < clip + 0.05f; t += 0.02f) {
        Runtime().Step(0.02f);
        // The test calls the dead unit's update itself after each step; it is what notices the end
        // of the clip and releases the loot and the two hit objects.
        spirit->RDeadUnitUpdate();
    }
    EXPECT_EQ(Manager::KillCount(), kills + 1);
    EXPECT_EQ(Shots(8005), 1) << "the blast with its damage";
    EXPECT_EQ(Shots(8020), 1) << "the trap with the weapon's alone";
    EXPECT_TRUE(spirit->NeedDespawn());
    // One more update after the end must not burst again, even while the unit waits to be
    // despawned.
    spirit->RDeadUnitUpdate();
    EXPECT_EQ(Shots(8005), 1) << "once";
}

TEST_F(MonstersTest, AnOctobitFiresOneShotBelowType304AndAFanFromIt) {
    struct Case {
        int type;
        int weaponShot;
        int shots;
    };
    // The types lie at both ends of each group: 300 and 303 fire one shot, 304 and 307 three, with
    // the shot itself set by the weapon.
    for (const Case c :
         {Case{300, 25030, 1}, Case{303, 20106, 1}, Case{304, 25030, 3}, Case{307, 20106, 3}}) {
        SCOPED_TRACE(c.type);
        Ruvan::Octobit* octobit = Spawn<Ruvan::Octobit>(c.type, {0, 0, 20});
        ASSERT_NE(octobit, nullptr);
        const int before = Shots(c.weaponShot);
        octobit->Attack();
        EXPECT_EQ(Shots(c.weaponShot) - before, c.shots);
        // After the weapon is gone the count must stay where it was, with neither a shot nor a
        // failure.
        octobit->AssignWeapon(nullptr);
        octobit->Attack();
        EXPECT_EQ(Shots(c.weaponShot) - before, c.shots) << "unarmed, it never fires";
        RHitObjectManager::CleanAll();
        Frames(0.04f);
    }
}

TEST_F(MonstersTest, TheFanLeansAQuarterOfTheRightEitherSideOfForward) {
    Ruvan::Octobit* octobit = Spawn<Ruvan::Octobit>(304, {0, 0, 20});
    ASSERT_NE(octobit, nullptr);
    const std::size_t before = RHitObjectManager::BulletList().size();
    octobit->Attack();
    // New shots are added at the end, so the three from this attack start at the old size, in the
    // order they were fired.
    const auto& shots = RHitObjectManager::BulletList();
    ASSERT_EQ(shots.size(), before + 3);
    // Facing -z, its right is -x.
    ExpectNear(shots[before]->dir, glm::normalize(Vector3(-0.25f, 0, -1)), 1e-4f);
    // The middle shot goes straight ahead. The outer two add or take a quarter of the right vector
    // before normalising, which turns them by about 14 degrees.
    ExpectNear(shots[before + 1]->dir, Vector3(0, 0, -1), 1e-4f);
    ExpectNear(shots[before + 2]->dir, glm::normalize(Vector3(0.25f, 0, -1)), 1e-4f);
    // All three leave from one point, 1 ahead of the unit: it stands at z = 20 and faces -z, so
    // the shots start at z = 19.
    for (std::size_t i = before; i < shots.size(); ++i)
        ExpectNear(shots[i]->firePos, Vector3(0, RHitObjectManager::STANDARD_HEIGHT, 19), 1e-4f);
}

TEST_F(MonstersTest, AFrozenHopperHopsAtHalfItsWalkWithTheSamePush) {
    Ruvan::Jumper* warm = Spawn<Ruvan::Jumper>(kJumper, {-2, 0, 20});
    Ruvan::Jumper* frozen = Spawn<Ruvan::Jumper>(kJumper, {2, 0, 20});
    ASSERT_NE(warm, nullptr);
    ASSERT_NE(frozen, nullptr);
    // Full ice halves the hop's own speed, while the push along the facing keeps its whole
    // strength.
    frozen->iceDebuff = 1.0f;
    const int before = Shots(25035);
    warm->StartJumpMove();
    frozen->StartJumpMove();
    EXPECT_EQ(Shots(25035) - before, 2) << "each hop hurts what it lands on";
    EXPECT_NEAR(glm::length(frozen->GetVelocity()), 0.5f * glm::length(warm->GetVelocity()), 1e-4f);
    // Without this, two hoppers standing still would pass the comparison above.
    EXPECT_GT(glm::length(warm->GetVelocity()), 0.0f);
    ExpectNear(frozen->GetForce(), Vector3(0, 0, -Ruvan::Jumper::kJumpForce), 1e-4f);
    ExpectNear(warm->GetForce(), frozen->GetForce(), 1e-4f);
    // Stopping the hop must clear the speed completely, also for a frozen unit.
    frozen->StopJumpMove();
    ExpectNear(frozen->GetVelocity(), Vector3(0.0f), 1e-6f);
    // Unarmed, the hop still moves and hurts nothing.
    warm->AssignWeapon(nullptr);
    // The count stays at the two hops from before: without a weapon no hit object is made.
    warm->StartJumpMove();
    EXPECT_EQ(Shots(25035) - before, 2);
}

TEST_F(MonstersTest, AJewelScarabStrikesOnlyWithAWeaponAndItsClipMarksTheLeap) {
    Ruvan::JewelScarab* scarab = Spawn<Ruvan::JewelScarab>(kScarab);
    ASSERT_NE(scarab, nullptr);
    // The clip's marks are called by hand here. Each sets its own flag, and a new leap has to
    // clear the landing, or the old one would count for the new leap.
    scarab->Jump();
    EXPECT_TRUE(scarab->IsStartJump());
    scarab->Landing();
    EXPECT_TRUE(scarab->IsStartLanding());
    scarab->Jump();
    EXPECT_FALSE(scarab->IsStartLanding()) << "a new leap clears the landing";
    scarab->Attack();
    // One in all: the two leaps and the landing made no hit object, only the attack did.
    EXPECT_EQ(Shots(25036), 1);
    scarab->AssignWeapon(nullptr);
    scarab->Attack();
    EXPECT_EQ(Shots(25036), 1);
}

}  // namespace
}  // namespace npc_test
