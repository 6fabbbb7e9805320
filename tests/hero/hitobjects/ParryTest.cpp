/*
 * Checks how the hero turns enemy hit objects back with a swing, a yoyo or a direct call, and also
 * the push around a point and the sphere against box test beside it. SetUp fills the rows and
 * places hero and enemy; a test then fires shots from both sides and runs a frame, in which the
 * contact is worked out. A turned shot shows it by its clan, target clan, owner and direction. The
 * order in which swings are fired matters, since their start times decide who parries whom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "tests/hero/support/HitObjectFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/events/GameEventManager.h"

namespace {

using namespace hit_test;
using testing_support::ExpectNear;

// The type numbers of rows that SetUp fills. The swing has to be of a type that costs health on a
// miss, such as 18, or the health check after a parry would prove nothing.
constexpr std::int32_t kSwing = 18;
constexpr std::int32_t kArrow = 300;
constexpr std::int32_t kEnemySwing = 301;
constexpr std::int32_t kLob = 302;
constexpr std::int32_t kEnemyBox = 303;
constexpr std::int32_t kEnemyArea = 304;
constexpr std::int32_t kYoyo = 20115;

// The hero at the origin facing +z, an enemy far ahead, and the rows of the hero's swing (a sector
// of radius 2 and 120 degrees) and of enemy shots, swings, lobs, boxes and areas.
class ParryTest : public HitObjectFixture {
  protected:
    void SetUp() override {
        HitObjectFixture::SetUp();
        auto swing = Row(kSwing, Shape::Sector, MoveType::Melee);
        swing.radius = 2.0f;
        swing.angle = 120.0f;
        swing.duration = 0.2f;
        swing.TargetCount = 0;
        auto arrow = Row(kArrow);
        arrow.TargetType = 1;
        auto enemySwing = Row(kEnemySwing, Shape::Sector, MoveType::Melee);
        enemySwing.radius = 1.0f;
        enemySwing.angle = 90.0f;
        enemySwing.duration = 0.2f;
        auto lob = Row(kLob, Shape::Sphere, MoveType::Projectile);
        auto box = Row(kEnemyBox, Shape::Cube, MoveType::Linear);
        box.size = {0.5f, 0.5f, 1.0f};
        auto area = Row(kEnemyArea, Shape::Sphere, MoveType::Fixed);
        area.TargetCount = 0;
        auto bubble = Row(RHitObjectManager::kBubbleType);
        bubble.radius = 0.4f;
        auto batted = Row(RHitObjectManager::kBattedBubbleType);
        auto yoyo = Row(kYoyo, Shape::Sphere, MoveType::Fixed);
        yoyo.radius = 0.5f;
        yoyo.TargetCount = 0;
        SetRows({swing, arrow, enemySwing, lob, box, area, bubble, batted, yoyo});
        hero = MakeHero();
        enemy = MakeTarget({0, 0, 30}, Clan::Enemy);
        // A parried bubble needs its last parry 0.1 s behind.
        Frames(10);
        played_.clear();
    }

    // Fires from the far enemy but at any place the test needs. The target clan is set by hand and
    // must be in place before the next frame runs, as that is when contacts are worked out.
    RHitObject* EnemyShot(std::int32_t type, Vector3 at, Vector3 dir = {0, 0, -1}) {
        RHitObject* h = Shot(enemy, type, at, dir);
        h->targetClanType = Clan::Player;
        return h;
    }
    // Only starts the swing. Nothing is parried until the next frame, so a test can still change
    // the swing's values or add shots after this call.
    RHitObject* HeroSwing() { return Shot(hero, kSwing, {0, RHitObjectManager::MELEE_HEIGHT, 0}); }
    bool Played(const std::string& sound) const {
        return std::find(played_.begin(), played_.end(), sound) != played_.end();
    }
    // The three fields are checked one by one because they need not change together: a harmless
    // lob changes its owner but keeps its clan.
    static void ExpectHeroSide(const RHitObject& h, const Hero& hero) {
        EXPECT_EQ(h.clanType, Clan::Player);
        EXPECT_EQ(h.targetClanType, Clan::Enemy);
        EXPECT_EQ(h.ownerUID, hero.ID);
    }

    Hero* hero = nullptr;
    Target* enemy = nullptr;
};

TEST_F(ParryTest, AnArrowParriedByASwingFliesBackAsTheHerosShotWithAFreshLifetime) {
    RHitObject* arrow = EnemyShot(kArrow, {0, 1, 3});
    const float shotAt = arrow->GetSpawnTime();
    // These frames bring the arrow from z = 3 closer to the swing's radius of 2. They also move
    // the clock away from its spawn time, without which a fresh lifetime could not be told from
    // the old one.
    Frames(5);
    RHitObject* swing = HeroSwing();
    Frames(1);
    ExpectHeroSide(*arrow, *hero);
    ExpectNear(arrow->dir, {0, 0, 1});
    EXPECT_GT(arrow->GetSpawnTime(), shotAt);
    EXPECT_FLOAT_EQ(arrow->GetSpawnTime(), Now());
    EXPECT_EQ(swing->GetHitCount(), 1);
    EXPECT_TRUE(Played(RHitObjectManager::kCounterRangedSound));
    const float z = arrow->GetPosition().z;
    Frames(2);
    EXPECT_GT(arrow->GetPosition().z, z);
    EXPECT_EQ(hero->hits, 0);
    // A parry counts as a hit of the swing: it costs no health.
    Frames(15);
    EXPECT_FLOAT_EQ(hero->GetHP(), 10.0f);
}

// Each shot fails for one reason of its own. The first is 1.5 away, within the radius of 2, but
// behind the 120 degree sector; the second is in front but 4 away; the area is in front and near
// but stays in place; the last is in reach but belongs to the hero.
TEST_F(ParryTest, ASwingParriesOnlyWhatItReachesInFrontAndNothingThatLingers) {
    RHitObject* behind = EnemyShot(kArrow, {0, 1, -1.5f}, {0, 0, 1});
    RHitObject* far = EnemyShot(kArrow, {0, 1, 4.0f});
    RHitObject* area = EnemyShot(kEnemyArea, {0, 1, 1.0f});
    RHitObject* own = Shot(hero, kArrow, {0.5f, 1, 1.0f});
    own->targetClanType = Clan::Enemy;
    HeroSwing();
    Frames(1);
    EXPECT_EQ(behind->clanType, Clan::Enemy);
    EXPECT_EQ(far->clanType, Clan::Enemy);
    EXPECT_EQ(area->clanType, Clan::Enemy);  // an area cannot be parried
    ExpectNear(own->dir, {0, 0, 1});         // the hero's own shot is left alone
}

// Both enemy swings stand 2.52 from the hero, mirrored at x = 0.3 and -0.3. That is beyond the
// hero's radius of 2 but within 2 + 1, the two radii together. Only the start time sets them
// apart, so the frame between the first and the hero's swing must stay.
TEST_F(ParryTest, AnEnemySwingIsParriedOnlyWhenItStartedAfterTheHerosSwing) {
    RHitObject* early = EnemyShot(kEnemySwing, {0.3f, RHitObjectManager::MELEE_HEIGHT, 2.5f});
    early->attackDamage = 2.0f;
    Frames(1);
    HeroSwing();
    RHitObject* late = EnemyShot(kEnemySwing, {-0.3f, RHitObjectManager::MELEE_HEIGHT, 2.5f});
    late->attackDamage = 2.0f;
    Frames(1);
    EXPECT_EQ(early->clanType, Clan::Enemy);
    EXPECT_FLOAT_EQ(early->attackDamage, 2.0f);
    ExpectHeroSide(*late, *hero);
    // A parried swing strikes back with three times its damage: 2 x 3 = 6.
    EXPECT_FLOAT_EQ(late->attackDamage, 6.0f);
    EXPECT_TRUE(Played(RHitObjectManager::kCounterMeleeSound));
}

TEST_F(ParryTest, AProjectileTurnsBackOnlyOnceWithinATenthOfASecond) {
    RHitObject* lob = EnemyShot(kLob, {0, 2, 3});
    lob->SetTargetPos({0, 0, -3});
    lob->attackDamage = 1.0f;
    // The flight is reversed by swapping its ends: the old target becomes the start, and the point
    // on the ground below the old start becomes the target. With false as the second argument no
    // sound is played.
    RHitObjectManager::CounterSphereHitObject(*lob, false);
    ExpectNear(lob->firePos, {0, 0, -3});
    ExpectNear(lob->GetTargetPos(), {0, 0, 3});
    ExpectHeroSide(*lob, *hero);
    RHitObjectManager::CounterSphereHitObject(*lob, false);
    ExpectNear(lob->firePos, {0, 0, -3});  // no second effect
    // 6 frames are 0.12 s, just past the tenth of a second, so the next call works again. It turns
    // the lob round although it is already the hero's.
    Frames(6);
    RHitObjectManager::CounterSphereHitObject(*lob, false);
    ExpectNear(lob->GetTargetPos(), {0, 0, -3});
    EXPECT_FALSE(Played(RHitObjectManager::kCounterRangedSound));

    // A lob that does no harm only turns round.
    RHitObject* harmless = EnemyShot(kLob, {1, 2, 3});
    harmless->attackDamage = 0.0f;
    RHitObjectManager::CounterSphereHitObject(*harmless, true);
    EXPECT_EQ(harmless->clanType, Clan::Enemy);
    EXPECT_EQ(harmless->ownerUID, hero->ID);
    EXPECT_TRUE(Played(RHitObjectManager::kCounterRangedSound));
}

// Unlike an arrow, the hero's own bubble can be struck by his swing. The bubble ends and a new
// object of another type takes its place, so the test has to look for it in the list. Damage is 2
// x 3 = 6, knockback is the sum 1 + 3 = 4, and fire damage and direction come from the swing.
TEST_F(ParryTest, ABubbleBattedByASwingBecomesAFasterShotOfTripleDamage) {
    RHitObject* bubble = Shot(hero, RHitObjectManager::kBubbleType, {0, 1, 1}, {1, 0, 0});
    bubble->attackDamage = 2.0f;
    bubble->knockback = 1.0f;
    bubble->speed = 5.0f;
    RHitObject* swing = HeroSwing();
    // Set after the swing has started but before the frame in which it meets the bubble, so the
    // batted shot picks these values up.
    swing->knockback = 3.0f;
    swing->fireDamage = 4.0f;
    Frames(1);
    EXPECT_TRUE(bubble->NeedDespawn());
    RHitObject* batted = nullptr;
    for (RHitObject* h : RHitObjectManager::BulletList())
        if (h->hitObjectType == RHitObjectManager::kBattedBubbleType) batted = h;
    ASSERT_NE(batted, nullptr);
    EXPECT_FLOAT_EQ(batted->attackDamage, 6.0f);
    EXPECT_FLOAT_EQ(batted->speed, 8.0f);
    EXPECT_FLOAT_EQ(batted->knockback, 4.0f);
    EXPECT_FLOAT_EQ(batted->fireDamage, 4.0f);
    EXPECT_EQ(batted->dir, swing->dir);
    EXPECT_EQ(batted->ownerUID, hero->ID);
    EXPECT_TRUE(Played(RHitObjectManager::kCounterRangedSound));
}

TEST_F(ParryTest, AFlyingBoxTurnsRoundWhenTheSwingReachesIt) {
    RHitObject* box = EnemyShot(kEnemyBox, {0, 1, 2.2f});
    HeroSwing();
    Frames(1);
    ExpectHeroSide(*box, *hero);
    ExpectNear(box->dir, {0, 0, 1});
    // The direction of flight and the facing of the transform are kept apart, so a turn has to
    // change both.
    ExpectNear(box->GetTransform()->GetForward(), {0, 0, 1});
    EXPECT_FLOAT_EQ(box->GetSpawnTime(), Now());
}

TEST_F(ParryTest, AYoyoTurnsEnemyBulletsItTouchesButNotAreas) {
    RHitObject* yoyo = Shot(hero, kYoyo, {3, 1, 3});
    RHitObject* bullet = EnemyShot(kArrow, {3.5f, 1, 3.3f}, {-1, 0, 0});
    RHitObject* area = EnemyShot(kEnemyArea, {3, 1, 3.5f});
    Frames(1);
    ExpectHeroSide(*bullet, *hero);
    // The bullet flies straight back the way it came. Its offset of 0.3 in z would show if it were
    // pushed away from the yoyo's centre instead.
    ExpectNear(bullet->dir, {1, 0, 0});
    EXPECT_EQ(area->clanType, Clan::Enemy);
    // A parry by the yoyo does not count as a hit, whereas one by a swing does.
    EXPECT_EQ(yoyo->GetHitCount(), 0);
}

// The targets at distances 1 and 2 get the same force, 2 x 3 = 6, so it does not fade with
// distance, and the clan makes no difference. The target 5 away is out of range. The point lies at
// height 1, yet the force has no upward or downward part.
TEST_F(ParryTest, ThePushDrivesEveryUnitButTheHeroAwayFromThePoint) {
    Target* east = MakeTarget({1, 0, 0}, Clan::Enemy);
    Target* south = MakeTarget({0, 0, -2}, Clan::Player);
    Target* beyond = MakeTarget({5, 0, 0}, Clan::Enemy);
    RHitObjectManager::ExplosiveKnockback({0, 1, 0}, 3.0f, 3.0f);
    // 2 x force at weight 30.
    ExpectNear(east->GetForce(), {6, 0, 0});
    ExpectNear(south->GetForce(), {0, 0, -6});
    ExpectNear(beyond->GetForce(), {0, 0, 0});
    ExpectNear(hero->GetForce(), {0, 0, 0});
}

TEST_F(ParryTest, TheRangedParryTutorialWaitsForABladeAndShowsOnce) {
    auto* events = World().CreateObject("Events")->AddComponent<Ruvan::GameEventManager>();
    if (const auto table =
            Ruvan::RAssetManager::LoadConfig<Ruvan::RGameEventData>(Ruvan::RGameEventData::kAssetName))
        Ruvan::RDataSaver::RGameEventDataDic().Fill(table->dataArray);
    events->Load();
    // If the event were absent, the check that it is not yet done would say nothing about the
    // blade.
    ASSERT_TRUE(events->HasEvent(RHitObjectManager::kTutorialCounterRanged));

    RHitObjectManager::CounterSphereHitObject(*EnemyShot(kArrow, {0, 1, 2}), true);
    EXPECT_FALSE(events->IsDone(RHitObjectManager::kTutorialCounterRanged));  // no blade held

    auto sword = Weapon(20200, kSwing);
    sword.ItemCategory = 2;
    sword.ItemClass = static_cast<std::int32_t>(Ruvan::RWeapon::ClassEnum::Blade);
    // The item must be known before the weapon is made from its number.
    SetItems({sword});
    hero->meleeWeapon = Ruvan::RItemManager::CreateWeapon(20200, true);
    RHitObjectManager::CounterSphereHitObject(*EnemyShot(kArrow, {0, 1, 2}), true);
    EXPECT_TRUE(events->IsDone(RHitObjectManager::kTutorialCounterRanged));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Ruvan::RUnitManager::_timeScaleTimer(), 0.15f);
}

// A centre at 1 + r or more on one axis is clear, so 1.1 with r = 0.1 is no hit. Otherwise one
// axis within 1 is enough for a hit, even beside an edge at 0.113. Only when all three lie beyond
// 1 does the distance to the corner count: 0.08 on each axis gives 0.139, a miss, and 0.05 gives
// 0.087, a hit.
TEST_F(ParryTest, SphereAgainstBoxFollowsItsSlabApproximation) {
    struct Case {
        const char* name;
        Vector3 p;
        float r;
        bool expected;
    };
    // Box half extents 1 on every axis.
    const Case cases[] = {
        {"inside", {0.2f, 0.3f, 0.4f}, 0.1f, true},
        {"clear on x", {1.1f, 0, 0}, 0.1f, false},
        {"touching a face", {1.05f, 0, 0}, 0.1f, true},
        {"clear on z behind", {0, 0, -1.2f}, 0.1f, false},
        // Beside an edge, farther than r from it: one axis inside its slab is enough.
        {"beside an edge", {1.08f, 1.08f, 0.5f}, 0.1f, true},
        {"beyond a corner", {1.08f, 1.08f, 1.08f}, 0.1f, false},
        {"at a corner", {1.05f, 1.05f, 1.05f}, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RHitObjectManager::SphereRectCollision(c.p, c.r, 1, 1, 1), c.expected);
    }
}

}  // namespace
