/*
 * Steps hit objects over standing targets and counts which units take a hit, how often and when
 * the object ends. A step casts for colliders, filters them by side and state, and offers the hit
 * to the unit, whose answer decides whether it is recorded. Recorded hits then govern repeats, the
 * target count and the end of the object, while bounces and bursts branch off from the same point.
 * Targets count each offer, refused or not, whereas the object's own hit count takes accepted
 * ones, so the two may differ. Frames last 0.02 s, which turns the frame counts below into times
 * and distances.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/hero/support/HitObjectFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hit_test;

class HitObjectCollisionTest : public HitObjectFixture {
  protected:
    // A still sphere of radius 1 over a unit, hitting any number of targets.
    static Ruvan::RHitObjectDataData Area(std::int32_t type, float attackSpeed, float duration) {
        auto row = Row(type, Shape::Sphere, MoveType::Fixed);
        row.radius = 1.0f;
        row.attackSpeed = attackSpeed;
        row.duration = duration;
        // Zero means no limit, so the area lives out its duration however many units it hits.
        row.TargetCount = 0;
        return row;
    }
    // Flagged objects stay in the list until the next step, so they have to be left out here.
    static int LiveOfType(std::int32_t type) {
        int n = 0;
        for (const RHitObject* h : RHitObjectManager::BulletList())
            n += h->hitObjectType == type && !h->NeedDespawn() ? 1 : 0;
        return n;
    }
};

// 95 frames are 1.9 s, which holds hits at 0, 0.5, 1.0 and 1.5 s. An interval equal to the
// lifetime already counts as no repeat, so the limit is strict.
TEST_F(HitObjectCollisionTest, AreasHitAgainEveryIntervalOnlyWhenItIsAboveZeroAndBelowTheLifetime) {
    struct Case {
        const char* name;
        float attackSpeed;
        float duration;
        int hits;
    };
    // Over 1.9 s: at once, then every 0.5 s; otherwise once.
    const Case cases[] = {{"repeating", 0.5f, 2.0f, 4},
                          {"no interval", 0.0f, 2.0f, 1},
                          {"interval of the lifetime", 2.0f, 2.0f, 1},
                          {"longer interval", 3.0f, 2.0f, 1}};
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target* unit = MakeTarget({0, 0, 0}, Clan::Enemy);
        SetRows({Area(200, c.attackSpeed, c.duration)});
        Shot(owner, 200, {0, 1, 0});
        Frames(95);
        EXPECT_EQ(unit->hits, c.hits);
        RHitObjectManager::CleanAll();
        // The next case puts its unit on the same spot; this one must not be there to be touched
        // as well.
        unit->GetObject().SetActive(false);
        Frames(1);
    }
}

TEST_F(HitObjectCollisionTest, ARepeatingAreaKnowsAUnitByItsIdWhicheverColliderItTouches) {
    // Within the interval a unit is hit once, though the area touches both of its colliders every
    // frame; the same body with a new id (a new life, or only a new id) is another unit, hit at once.
    SetRows({Area(200, 0.5f, 2.0f)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* unit = MakeTarget({0, 0, 0}, Clan::Enemy);
    auto* box = unit->GetObject().AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 2.0f, 1.0f});
    box->SetCenter({0.0f, 1.0f, 0.0f});
    unit->Initialize();
    engine::Physics::SyncTransforms();
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    Frames(5);
    // This number counts touched colliders, not units: the unit's own and the added box.
    EXPECT_EQ(h->GetHitTargetNum(), 2);
    EXPECT_EQ(unit->hits, 1);
    // The old id is still within its interval, so a hit now can only come from the new id being
    // taken for another unit.
    unit->ID = Ruvan::RUnitManager::ID();
    unit->Initialize();
    Frames(5);
    EXPECT_EQ(unit->hits, 2);
    unit->ID = Ruvan::RUnitManager::ID();
    Frames(5);
    EXPECT_EQ(unit->hits, 3);
    // The interval (25 frames) after the last hit, once more.
    Frames(30);
    EXPECT_EQ(unit->hits, 4);
    // Counts accepted hits over the three ids together: one, one and two.
    EXPECT_EQ(h->GetHitCount(), 4);
}

// The first hits fall on frames 1, 9 and 17, so the second ones are due on frames 26, 34 and 42,
// and the third of a on 51. The checkpoints stand at frames 30, 38, 46 and 55, a few frames after
// each of these and before the next.
TEST_F(HitObjectCollisionTest, ARepeatingAreaHitsEachUnitAgainAnIntervalAfterItsOwnLastHit) {
    // Three units come under the area 8 frames apart; each is hit again 25 frames (0.5 s) after
    // its own last hit, and the list keeps them in the order of their latest hits.
    SetRows({Area(200, 0.5f, 3.0f)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* a = MakeTarget({-0.9f, 0, 0}, Clan::Enemy);
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    // The order of the ids matters as much as their presence: a unit hit again moves to the end.
    const auto ids = [h] {
        std::vector<std::int32_t> out;
        for (const RHitObject::RepeatedHit& e : h->GetHitDict())
            out.push_back(e.unitID);
        return out;
    };
    Frames(8);
    Target* b = MakeTarget({0.9f, 0, 0}, Clan::Enemy);
    Frames(8);
    Target* c = MakeTarget({0, 0, 0.9f}, Clan::Enemy);
    Frames(1);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{a->ID, b->ID, c->ID}));
    struct Checkpoint {
        int frames;
        int a, b, c;
        std::vector<std::int32_t> order;
    };
    const Checkpoint checkpoints[] = {{13, 2, 1, 1, {b->ID, c->ID, a->ID}},
                                      {8, 2, 2, 1, {c->ID, a->ID, b->ID}},
                                      {8, 2, 2, 2, {a->ID, b->ID, c->ID}},
                                      {9, 3, 2, 2, {b->ID, c->ID, a->ID}}};
    // The frames of a checkpoint are added to those already run, so the entries cannot be
    // reordered or taken out alone.
    for (const Checkpoint& p : checkpoints) {
        Frames(p.frames);
        EXPECT_EQ(a->hits, p.a);
        EXPECT_EQ(b->hits, p.b);
        EXPECT_EQ(c->hits, p.c);
        EXPECT_EQ(ids(), p.order);
    }
    // The manager's sum of the live objects' cast counts: the area touches all three.
    EXPECT_EQ(h->GetHitTargetNum(), 3);
    // With a single live object the sum equals that object's own count.
    EXPECT_EQ(RHitObjectManager::CastResults(), 3);
}

// A unit that, at the first hit it takes, lets another hit object take its step: a cast made while
// the first object still reads its own results.
class Relay : public Target {
  public:
    // Runs the other object's full step from inside this hit, then takes the hit as a plain
    // target. The check against hitObject keeps an object from stepping itself in the middle of
    // its own step.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override {
        if (RHitObject* next = inner; next != nullptr && next != hitObject) {
            // Cleared before the nested step, so that the relay happens once and a further hit
            // cannot start it again.
            inner = nullptr;
            next->RUpdate();
        }
        return Target::BeCollide(hitObject, collider);
    }
    // Shared by all relays: whichever is hit first uses it up, so the test need not know the order
    // of hits.
    static inline RHitObject* inner = nullptr;
};

// If both objects read their results from one buffer, the nested cast would overwrite what the
// first had yet to read: a or b would be missed, or c or d hit by type 200. The last types tell
// the two objects apart.
TEST_F(HitObjectCollisionTest, AStepTakenWhileAnotherObjectTakesItsHitsLeavesThoseHitsAlone) {
    SetRows({Area(200, 0.0f, 2.0f), Area(201, 0.0f, 2.0f)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    // Two under the first area, each of which relays; two under the second, far away.
    Relay* a = MakeTarget<Relay>({0, 0, 0});
    Relay* b = MakeTarget<Relay>({0.8f, 0, 0});
    Target* c = MakeTarget({10, 0, 0});
    Target* d = MakeTarget({10.6f, 0, 0});
    Shot(owner, 200, {0, 1, 0});
    Relay::inner = Shot(owner, 201, {10, 1, 0});
    Frames(1);
    // Shows that the nested step really ran; without it the counts below would prove nothing.
    EXPECT_EQ(Relay::inner, nullptr);
    for (const Target* unit : {static_cast<Target*>(a), static_cast<Target*>(b), c, d})
        EXPECT_EQ(unit->hits, 1);
    EXPECT_EQ(a->lastType, 200);
    EXPECT_EQ(b->lastType, 200);
    EXPECT_EQ(c->lastType, 201);
    EXPECT_EQ(d->lastType, 201);
}

// With no repeat interval a recorded unit is left alone for good. The refusals are offered again
// each frame, giving 3 offers; the first accepted one makes 4 and closes the matter.
TEST_F(HitObjectCollisionTest, APiercingShotHitsAUnitOnceButARefusedHitCountsAgainLater) {
    SetRows({Area(200, 0.0f, 2.0f)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* unit = MakeTarget({0, 0, 0}, Clan::Enemy);
    unit->accept = false;
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    Frames(3);
    EXPECT_EQ(unit->hits, 3);  // refused, so not recorded
    EXPECT_EQ(h->GetHitCount(), 0);
    unit->accept = true;
    Frames(3);
    EXPECT_EQ(unit->hits, 4);
    EXPECT_EQ(h->GetHitCount(), 1);
    EXPECT_FALSE(h->NeedDespawn());
}

TEST_F(HitObjectCollisionTest, ASingleTargetShotTouchingTwoInOneFrameHitsTheFirstReportedAndEnds) {
    auto row = Row(200);
    row.speed = 50.0f;  // both in the first frame's sweep
    SetRows({row});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* near = MakeTarget({0, 0, 1}, Clan::Enemy);
    Target* far = MakeTarget({0.6f, 0, 1.2f}, Clan::Enemy);
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    Frames(10);
    EXPECT_EQ(near->hits + far->hits, 1);
    EXPECT_EQ(near->hits, 1);
    // By now the object is back in its pool, but its flag and last hits still read as its last
    // life left them.
    EXPECT_TRUE(h->NeedDespawn());
    EXPECT_EQ(h->GetLastCol(), std::vector<std::int32_t>{near->ID});
}

// The shot covers 12 units in 60 frames, enough to pass all five. The owner and its friend are on
// the wrong side; the dead and the shielded are on the right side and are skipped for their state.
TEST_F(HitObjectCollisionTest, SidesOwnerDeadAndInvincibleUnitsAreSkipped) {
    auto row = Row(200);
    row.TargetCount = 0;
    SetRows({row});
    Target* owner = MakeTarget({0, 0, 2}, Clan::Enemy);
    // Makes sure that the owner is skipped for its side and, in the second part, can be hit at
    // all.
    owner->unitState.isInvincible = false;
    Target* friendOfOwner = MakeTarget({0, 0, 4}, Clan::Enemy);
    Target* dead = MakeTarget({0, 0, 6}, Clan::Player);
    dead->unitState.isDead = true;
    Target* shielded = MakeTarget({0, 0, 8}, Clan::Player);
    shielded->unitState.isInvincible = true;
    Target* victim = MakeTarget({0, 0, 10}, Clan::Player);
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    h->targetClanType = Clan::Player;
    Frames(60);
    EXPECT_EQ(owner->hits + friendOfOwner->hits + dead->hits + shielded->hits, 0);
    EXPECT_EQ(victim->hits, 1);

    // Hitting both sides, the owner included.
    Target* other = MakeTarget({0, 0, 14}, Clan::Enemy);
    // Starts on the owner itself and ends around z = 14, where the new unit stands.
    h = Shot(owner, 200, {0, 1, 2});
    h->targetClanType = Clan::All;
    Frames(60);
    EXPECT_EQ(owner->hits, 1);
    EXPECT_EQ(friendOfOwner->hits, 1);
    EXPECT_EQ(other->hits, 1);
}

// A piercing area keeps trying a unit that refuses, but a splitting shot is used up by the touch
// alone: it ends and leaves its 3 splinters. The target sits at z = 2, and 15 frames carry the
// shot to 3.
TEST_F(HitObjectCollisionTest, ASplittingShotBurstsOnItsFirstTargetEvenWhenTheHitIsRefused) {
    auto shot = Row(200);
    shot.subItem = 20900;
    shot.subItemCount = 3;
    auto splinter = Row(20900);
    splinter.radius = 0.0f;
    SetRows({shot, splinter});
    // The splinters are looked up as an item, which in turn names their row.
    SetItems({Weapon(20900, 20900, 30)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* unit = MakeTarget({0, 0, 2}, Clan::Enemy);
    unit->accept = false;
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    Frames(15);
    EXPECT_EQ(unit->hits, 1);
    EXPECT_TRUE(h->NeedDespawn());
    EXPECT_EQ(LiveOfType(20900), 3);
}

// The units stand in a line, and 80 frames would take the shot past the last of them. With a count
// of 1 it hits the tower and the first unit, with 2 also the second; if the tower counted, each
// round would end one unit sooner.
TEST_F(HitObjectCollisionTest, TheStoneTowerNeverCountsTowardTheTargetCount) {
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        auto row = Row(200);
        row.TargetCount = count;
        SetRows({row});
        Target* enemy = MakeTarget({0, 0, 30}, Clan::Enemy);
        Target* tower = MakeTarget({0, 0, 2}, Clan::Player, Ruvan::RUnitManager::kStoneTowerType);
        Target* first = MakeTarget({0, 0, 5}, Clan::Player);
        Target* second = MakeTarget({0, 0, 8}, Clan::Player);
        Target* third = MakeTarget({0, 0, 11}, Clan::Player);
        RHitObject* h = Shot(enemy, 200, {0, 1, 0});
        Frames(80);
        EXPECT_EQ(tower->hits, 1);
        EXPECT_EQ(first->hits, 1);
        EXPECT_EQ(second->hits, count >= 2 ? 1 : 0);
        EXPECT_EQ(third->hits, 0);
        EXPECT_TRUE(h->NeedDespawn());
        // The next round builds the same line again, so the old units have to be out of the way.
        for (Target* t : {enemy, tower, first, second, third})
            t->GetObject().SetActive(false);
        Frames(1);
    }
}

TEST_F(HitObjectCollisionTest, AShotWithABounceTurnsAtItsFirstHitAndGoesOn) {
    auto row = Row(200);
    // One target more than the hit uses, so the shot is still alive after the turn.
    row.TargetCount = 2;
    SetRows({row});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* unit = MakeTarget({0, 0, 2}, Clan::Enemy);
    RHitObject* h = Shot(owner, 200, {0, 1, 0});
    h->bounce = 1;
    // Stops on the frame of the hit, so the direction is read right after the turn.
    for (int i = 0; i < 30 && unit->hits == 0; ++i)
        Frames(1);
    ASSERT_EQ(unit->hits, 1);
    EXPECT_EQ(h->bounce, 0);
    const float turn = engine::Angle(Vector3(0, 0, 1), h->dir);
    EXPECT_GE(turn, 20.0f - 1e-3f);
    EXPECT_LE(turn, 90.0f + 1e-3f);
    // The turn stays level, so a shot does not bounce into the ground or over the units.
    EXPECT_NEAR(h->dir.y, 0.0f, 1e-5f);
    testing_support::ExpectNear(h->GetTransform()->GetForward(), h->dir);
    EXPECT_FALSE(h->NeedDespawn());
}

// An angle of 90 reaches 45 degrees to either side of the forward direction. Both units are about
// 2.06 away, well inside the radius, but one stands 14 degrees off and the other 76.
TEST_F(HitObjectCollisionTest, ASectorHitsOnlyWithinItsAngle) {
    auto swing = Row(200, Shape::Sector, MoveType::Melee);
    swing.radius = 3.0f;
    swing.angle = 90.0f;
    swing.TargetCount = 0;
    swing.duration = 0.2f;
    SetRows({swing});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* ahead = MakeTarget({0.5f, 0, 2}, Clan::Enemy);
    Target* aside = MakeTarget({2, 0, 0.5f}, Clan::Enemy);
    Shot(owner, 200, {0, 1, 0});
    Frames(5);
    EXPECT_EQ(ahead->hits, 1);
    EXPECT_EQ(aside->hits, 0);
}

TEST_F(HitObjectCollisionTest, AMeleeObjectTouchesUnit12000OfTheOtherSideWithoutACollider) {
    auto swing = Row(200, Shape::Sphere, MoveType::Melee);
    swing.radius = 2.0f;
    swing.TargetCount = 0;
    swing.duration = 0.2f;
    // The same shape, size and place as the swing; the move type is the one difference that
    // matters, so it alone explains the different outcome.
    auto shot = Row(201, Shape::Sphere, MoveType::Fixed);
    shot.radius = 2.0f;
    shot.TargetCount = 0;
    shot.duration = 0.2f;
    SetRows({swing, shot});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    Target* gate = MakeTarget({0, 0, 1}, Clan::Player, 12000);
    Shot(owner, 200, {0, 1, 0});
    Frames(3);
    // Never recorded, so every frame.
    EXPECT_EQ(gate->hits, 3);
    // Each of these hits came with a null collider, so a unit's BeCollide must not rely on having
    // one.
    EXPECT_EQ(gate->nullColliderHits, 3);
    RHitObjectManager::CleanAll();
    Shot(owner, 201, {0, 1, 0});
    Frames(3);
    EXPECT_EQ(gate->hits, 3);  // only swings
}

// An override that passes its call down to the base can therefore hand on a null collider; the
// base answers with a refusal.
TEST_F(HitObjectCollisionTest, TheUnitBaseTakesAHitWithoutACollider) {
    Ruvan::RUnit* unit = MakeUnit({0, 0, 0});
    RHitObject hit;
    EXPECT_FALSE(unit->BeCollide(&hit, nullptr));
}

}  // namespace
