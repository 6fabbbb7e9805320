/*
 * Checks how hit objects move, turn, bounce, split and end, stepped on a fixed clock of 0.02 s a
 * frame. A test fills the row table, makes an owner, fires a shot by the type number of its row,
 * runs some frames and compares the position, direction or state left behind with the expected
 * one. The rows have to be set before the shot that uses them is fired. Where a test loops over
 * cases they share one world, so each pass ends with CleanAll and one more frame before the next
 * shot goes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/hero/support/HitObjectFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hit_test;
using testing_support::ExpectNear;

class HitObjectMotionTest : public HitObjectFixture {
  protected:
    // The live hit objects of a type.
    static std::vector<RHitObject*> OfType(std::int32_t type) {
        std::vector<RHitObject*> found;
        for (RHitObject* h : RHitObjectManager::BulletList())
            if (h->hitObjectType == type && !h->NeedDespawn()) found.push_back(h);
        return found;
    }
    // Counts the plays instead of asking whether there was one, because an end effect that runs
    // twice must fail. The count goes back to the last time played_ was cleared.
    int Played(const std::string& sound) const {
        return static_cast<int>(std::count(played_.begin(), played_.end(), sound));
    }
};

// One shot and the place it must reach. The angle is in degrees per second: 90 over 50 frames,
// which is 1 s, makes a quarter turn. Keep frames x 0.02 s below the duration, since the test also
// demands that the shot is still alive.
struct MotionCase {
    const char* name;
    MoveType move;
    float speed;
    float duration;
    float angle;
    Vector3 start;
    Vector3 dir;
    int frames;
    Vector3 expected;
};

// Linear_Falling covers speed x lerp(1, 0, t^2) per frame: 0.2 x (10 - 0.0004 x 385) in its first
// ten frames of a 1 s life.
const MotionCase kMotionCases[] = {
    {"linear", MoveType::Linear, 10, 2, 0, {0, 1, 0}, {0, 0, 1}, 5, {0, 1, 1}},
    {"linear_sideways", MoveType::Linear, 5, 2, 0, {1, 1, 1}, {1, 0, 0}, 10, {2, 1, 1}},
    {"falling_first_half", MoveType::Linear_Falling, 10, 1, 0, {0, 1, 0}, {0, 0, 1}, 10, {0, 1, 1.9692f}},
    {"spin_in_place", MoveType::Linear_Spin, 0, 2, 90, {1, 1, 0}, {0, 0, 1}, 50, {0, 1, -1}},
    {"fixed", MoveType::Fixed, 10, 2, 0, {3, 1, 3}, {0, 0, 1}, 10, {3, 1, 3}},
    {"melee", MoveType::Melee, 10, 2, 0, {3, 1, 3}, {0, 0, 1}, 10, {3, 1, 3}},
    {"explosion", MoveType::Explosion, 10, 2, 0, {3, 1, 3}, {0, 0, 1}, 10, {3, 1, 3}},
};

// The linear rows are speed x 0.02 x frames along the direction: 10 x 0.02 x 5 = 1. The spin row
// has no speed, so its pivot stays put and (1, 1, 0) swings a quarter turn from +x to -z. Fixed,
// melee and explosion shots stay where they were fired although their row has a speed.
TEST_F(HitObjectMotionTest, EachMoveTypeMovesByItsRuleOverAFixedClock) {
    for (const MotionCase& c : kMotionCases) {
        SCOPED_TRACE(c.name);
        auto row = Row(100, Shape::Sphere, c.move);
        row.speed = c.speed;
        row.duration = c.duration;
        row.angle = c.angle;
        SetRows({row});
        Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
        RHitObject* h = Shot(owner, 100, c.start, c.dir);
        // The spin turns about the point beside it.
        if (c.move == MoveType::Linear_Spin) h->SetRefPoint({0, 1, 0});
        Frames(c.frames);
        ExpectNear(h->GetPosition(), c.expected, 1e-3f);
        EXPECT_FALSE(h->NeedDespawn());
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

// A spinner steps along its heading, turns about its moving pivot and faces the way it went, to
// the last bit as the transform's own turn about a point would leave it; also when it comes down
// to the ground and ends there, and when it is bound to a parent.
TEST_F(HitObjectMotionTest, ASpinnerMovesExactlyAsATurnAboutItsPivot) {
    auto row = Row(100, Shape::Sphere, MoveType::Linear_Spin);
    row.speed = 3.0f;
    row.duration = 10.0f;
    row.angle = 170.0f;
    row.radius = 0.0f;  // no cast: only the motion
    SetRows({row});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "at the root");
        const Vector3 start{0.5f, 1.0f, 0.25f};
        const Vector3 dir = glm::normalize(Vector3(0.3f, -0.1f, 1.0f));
        RHitObject* h = Shot(owner, 100, start, dir);
        h->SetRefPoint({0, 1, 0});
        // The reference starts by the same writes as the shot.
        engine::Transform& t = World().CreateObject("Reference")->GetTransform();
        t.SetPosition(start);
        t.SetForward(dir);
        // The holder is made in both passes but only used when bound. It never moves after the
        // set-up, so a bound spinner still travels in a straight line apart from its turning.
        engine::Transform& parent = World().CreateObject("Holder")->GetTransform();
        if (bound) {
            parent.SetPosition({2, 0, 1});
            parent.SetForward(dir);
            // Both objects keep their world pose when they are attached, so the two passes start
            // from the same place.
            h->GetTransform()->SetParent(&parent, true);
            t.SetParent(&parent, true);
        }
        Vector3 pivot{0, 1, 0};
        bool ended = false;
        for (int frame = 0; frame < 200 && !ended; ++frame) {
            const Vector3 from = t.GetPosition();
            // A bound spinner travels along its parent's forward. It is read back from the parent
            // rather than taken from dir, since a direction stored as a rotation can come back
            // with different last bits.
            const Vector3 heading = bound ? parent.GetForward() : dir;
            // The comparison below is exact, so the order of the factors matters: another grouping
            // may round differently.
            const Vector3 step = heading * row.speed * kFrame;
            t.SetPosition(from + step);
            // The pivot takes the same step as the object before the turn, so the distance between
            // them is not changed by the travel. Turning first would give another path.
            pivot += step;
            t.RotateAround(pivot, engine::kUp, row.angle * kFrame);
            const Vector3 p = t.GetPosition();
            // Reaching a height of exactly 0 counts as landing. In that frame the facing is not
            // renewed, so the rotation left is the one from the turn about the pivot.
            ended = !(p.y > 0.0f);
            if (!ended) t.SetForward(engine::SafeNormalize(p - from));
            Frames(1);
            // Exact equality is meant here. A difference would carry over into later frames, so
            // the test stops at the first one and names the frame.
            ASSERT_EQ(h->GetPosition(), p) << "frame " << frame;
            ASSERT_EQ(h->GetTransform()->GetRotation(), t.GetRotation()) << "frame " << frame;
            EXPECT_EQ(h->NeedDespawn(), ended);
        }
        // Without this check a spinner that never came down would pass by running into the frame
        // cap.
        EXPECT_TRUE(ended);
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

TEST_F(HitObjectMotionTest, AFallingShotSinksInItsSecondHalfAndABounceTurnsItIntoALowHop) {
    auto row = Row(100, Shape::Sphere, MoveType::Linear_Falling);
    row.duration = 1.0f;
    SetRows({row});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    RHitObject* h = Shot(owner, 100, {0, 1, 0});
    h->bounce = 1;
    // 25 frames are 0.5 s, half of the 1 s life, and up to there the height has not changed at
    // all.
    Frames(25);
    EXPECT_FLOAT_EQ(h->GetPosition().y, 1.0f);
    // Waits for the bounce to change the move type instead of counting frames. The cap of 100
    // frames, twice the lifetime, stops the loop if no bounce comes.
    for (int i = 0; i < 100 && h->colliderData.moveType == MoveType::Linear_Falling; ++i)
        Frames(1);
    EXPECT_EQ(h->colliderData.moveType, MoveType::Projectile);
    // The bounce is used up and takes the place of the end: the shot goes on as a projectile that
    // starts from where it met the ground.
    EXPECT_EQ(h->bounce, 0);
    EXPECT_FLOAT_EQ(h->peakControl, 0.5f);
    EXPECT_FLOAT_EQ(h->speed, 4.0f);
    EXPECT_LE(h->firePos.y, 0.0f);
    EXPECT_FALSE(h->NeedDespawn());
}

TEST_F(HitObjectMotionTest, HomingTurnsByItsShareOfTheWayOncePerFrame) {
    struct Case {
        const char* name;
        MoveType move;
        float trackLevel;
        bool targetFlies;
        Vector3 expected;
    };
    // The turn per frame is the frame time over the tracking level: 0.02 / 0.5 = 0.04. A higher
    // level therefore turns more slowly, and 0 means no homing rather than a division.
    const float share = 0.02f / 0.5f;
    // The heading (0, 0, 1) is blended by 0.04 toward the target at +x, which gives (0.04, 0,
    // 0.96), and is then brought back to length 1.
    const Vector3 turned = glm::normalize(Vector3(share, 0, 1 - share));
    const Case cases[] = {
        {"tracking", MoveType::Tracking, 0.5f, false, turned},
        {"flat_on_ground", MoveType::Tracking_Flat, 0.5f, false, turned},
        {"flat_target_in_the_air", MoveType::Tracking_Flat, 0.5f, true, {0, 0, 1}},
        {"no_tracking_level", MoveType::Tracking, 0.0f, false, {0, 0, 1}},
    };
    engine::SceneObject* kuchi = Ruvan::RUnitManager::CreateNPC(Clan::Enemy, 200, {5, 0, 0});
    ASSERT_NE(kuchi, nullptr);
    auto* enemy = kuchi->GetComponent<Ruvan::RUnit>();
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the height of the target changes between the cases. At 2 it counts as flying, and
        // flat tracking then keeps its heading.
        kuchi->GetTransform().SetPosition({5, c.targetFlies ? 2.0f : 0.0f, 0});
        auto row = Row(100, Shape::Sphere, c.move);
        row.trackLevel = c.trackLevel;
        row.radius = 0.0f;  // no cast: only the turn
        SetRows({row});
        RHitObject* h = Shot(owner, 100, {0, 1.2f, 0});
        h->trackingLevel = c.trackLevel;
        Frames(1);
        ExpectNear(h->dir, c.expected);
        // The tracked unit is checked only where a turn is expected; the other two cases are
        // judged by the unchanged direction alone.
        if (!c.targetFlies && c.trackLevel > 0) {
            EXPECT_EQ(h->GetTrackUnit(), enemy);
        }
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

// The numbers come from the slanted distance D = sqrt(2 x 2 + 8 x 8), about 8.25, not from the 8
// along the ground. The top is therefore about 8.25 high for a peak of 1 and 4.12 for 0.5,
// measured from the ground and not from the launch point.
TEST_F(HitObjectMotionTest, AProjectilePeaksAtDTimesPeakControlHalfwayAndLandsOnItsPoint) {
    for (const float peak : {1.0f, 0.5f}) {
        SCOPED_TRACE(peak);
        SetRows({Row(100, Shape::Sphere, MoveType::Projectile)});
        Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
        const Vector3 from(0, 2, 0);
        const Vector3 to(0, 0, 8);
        RHitObject* h = Shot(owner, 100, from, glm::normalize(to - from));
        h->speed = 4.0f;
        h->SetTargetPos(to);
        h->peakControl = peak;
        const float D = glm::distance(from, to);  // the launch height counts
        float highest = 0.0f;
        float remainingAtPeak = 0.0f;
        // The cap keeps a shot that never lands from looping for ever; the check for its end after
        // the loop then fails.
        for (int i = 0; i < 400 && !h->NeedDespawn(); ++i) {
            Frames(1);
            if (h->GetPosition().y > highest) {
                highest = h->GetPosition().y;
                // Measured along the ground. Half of D is 4.12 and half of the ground distance is
                // 4.0, and the tolerance of 0.1 is just narrow enough to tell them apart.
                remainingAtPeak = glm::distance(Vector3(h->GetPosition().x, 0, h->GetPosition().z), to);
            }
        }
        EXPECT_NEAR(highest, D * peak, 0.01f * D);
        EXPECT_NEAR(remainingAtPeak, D / 2.0f, 0.1f);
        EXPECT_TRUE(h->NeedDespawn());
        ExpectNear(h->GetPosition(), to);
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

TEST_F(HitObjectMotionTest, ABoundObjectAimsWhereItsOwnerFacesAndMovesWithIt) {
    SetRows({Row(100, Shape::Sphere, MoveType::Binding)});
    Target* owner = MakeTarget({0, 0, 0}, Clan::Player);
    owner->GetTransform().SetForward({1, 0, 0});
    RHitObject* h = Shot(owner, 100, {0, 1, 0});
    // The world pose is not kept, so the local position set next is what places the object: 1
    // above the owner, wherever the owner goes.
    h->GetTransform()->SetParent(&owner->GetTransform(), false);
    h->GetTransform()->SetLocalPosition({0, 1, 0});
    h->angleOffset = 30.0f;
    Frames(1);
    // +x turned 30 degrees on toward -z.
    ExpectNear(h->dir, {std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))});
    owner->GetTransform().SetPosition({4, 0, 2});
    // With the owner facing +z the same offset of 30 degrees points to (0.5, 0, 0.87), so the aim
    // is taken anew from the owner and not carried over from the last frame.
    owner->GetTransform().SetForward({0, 0, 1});
    Frames(1);
    ExpectNear(h->GetPosition(), {4, 1, 2});
    ExpectNear(h->dir, {std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))});
}

TEST_F(HitObjectMotionTest, ALinearShotFiredDownwardEndsAtTheGroundAndSplitsThere) {
    auto shot = Row(100);
    shot.subItem = 20900;
    shot.subItemCount = 3;
    SetRows({shot, Row(20900)});
    SetItems({Weapon(20900, 20900, 30)});
    Target* owner = MakeTarget({0, 0, -20}, Clan::Player);
    RHitObject* h = Shot(owner, 100, {2, 0.5f, 3}, {0, -1, 0});
    // The drop of 0.5 must take more than two frames and no more than three, which ties this test
    // to the default speed of Row.
    Frames(2);
    EXPECT_FALSE(h->NeedDespawn());
    EXPECT_TRUE(OfType(20900).empty());
    Frames(1);
    EXPECT_TRUE(h->NeedDespawn());
    const auto subs = OfType(20900);
    ASSERT_EQ(subs.size(), 3u);
    for (const RHitObject* sub : subs) {
        // The splinters start at the standard height above the landing point, not on the ground
        // where the shot ended. They take over its clan and owner.
        ExpectNear(sub->firePos, {2, RHitObjectManager::STANDARD_HEIGHT, 3});
        EXPECT_EQ(sub->clanType, Clan::Player);
        EXPECT_EQ(sub->ownerUID, owner->ID);
    }
}

// A fan is centred on the heading with the spread between neighbours: four at 30 give -45, -15,
// 15, 45. Four at 150 would go past a full circle, so they share 360 evenly, 90 apart, starting at
// -180. For item 20900 the hero's spread is added (10 + 20 = 30), and a negative sum is raised to
// 5, giving -2.5 and 2.5.
TEST_F(HitObjectMotionTest, SubItemsFanEvenlyAboutTheHeadingOrRingItFully) {
    struct Case {
        const char* name;
        std::int32_t item;
        float spread;
        float heroSpread;
        int count;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {"spread_30", 25001, 30, 0, 4, {-45, -15, 15, 45}},
        {"full_ring", 25001, 150, 0, 4, {-180, -90, 0, 90}},
        {"splinters_add_the_hero_spread", 20900, 10, 20, 2, {-15, 15}},
        {"splinters_open_at_least_5", 20900, -30, 0, 2, {-2.5f, 2.5f}},
    };
    Hero* hero = MakeHero({0, 0, -20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->spread = c.heroSpread;
        SetRows({Row(100), Row(101)});
        SetItems({Weapon(c.item, 101, c.spread)});
        RHitObject* parent = Shot(hero, 100, {0, 1, 0});
        // The split reads item and count from the shot's collider data, and the item leads to the
        // type to spawn (101) and the spread. It is called directly, so the parent need not end
        // first.
        parent->colliderData.subItemType = c.item;
        parent->colliderData.subItemCount = c.count;
        RHitObjectManager::SubHitObject(*parent);
        const auto subs = OfType(101);
        ASSERT_EQ(subs.size(), c.angles.size());
        for (std::size_t i = 0; i < subs.size(); ++i) {
            const float a = glm::radians(c.angles[i]);
            ExpectNear(subs[i]->dir, {std::sin(a), 0, std::cos(a)});
        }
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

TEST_F(HitObjectMotionTest, SwingsOf18And19CostTheHeroOneHealthOnlyWhenTheyHitNothing) {
    struct Case {
        std::int32_t type;
        bool enemyInReach;
        float healthAfter;
    };
    const Case cases[] = {{18, false, 9}, {19, false, 9}, {18, true, 10}, {100, false, 10}};
    Hero* hero = MakeHero({0, 0, 0});
    Target* enemy = MakeTarget({0, 0, 30}, Clan::Enemy);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.enemyInReach ? " with a hit" : " missing"));
        hero->SetHP(10.0f);
        enemy->GetTransform().SetPosition({0, 0, c.enemyInReach ? 1.5f : 30.0f});
        // The enemy was moved by hand, so the physics must take over the new position before the
        // swing looks for targets.
        engine::Physics::SyncTransforms();
        auto swing = Row(c.type, Shape::Sector, MoveType::Melee);
        swing.radius = 2.0f;
        swing.angle = 120.0f;
        swing.duration = 0.2f;
        swing.TargetCount = 0;
        SetRows({swing});
        Shot(hero, c.type, {0, RHitObjectManager::MELEE_HEIGHT, 0});
        // 15 frames are 0.3 s and outlast the swing's 0.2 s, so a cost that is charged only at its
        // end is seen as well.
        Frames(15);
        EXPECT_FLOAT_EQ(hero->GetHP(), c.healthAfter);
        RHitObjectManager::CleanAll();
        Frames(1);
    }
}

TEST_F(HitObjectMotionTest, EndEffectsRunOncePerLife) {
    // The hero's bound object outlives its lifetime until the hero ends it: it splits once.
    auto bound = Row(1, Shape::Sphere, MoveType::Binding);
    bound.duration = 0.1f;
    bound.radius = 0.0f;
    bound.subItem = 20900;
    bound.subItemCount = 2;
    auto splinter = Row(20900);
    splinter.radius = 0.0f;
    // A shot that hits its one target in the frame its lifetime runs out ends once.
    auto brief = Row(5);
    brief.duration = 0.01f;
    SetRows({bound, splinter, brief});
    SetItems({Weapon(20900, 20900, 30)});
    Hero* hero = MakeHero({0, 0, -20});

    RHitObject* h = Shot(hero, 1, {0, 1, 0});
    // 20 frames are 0.4 s, four times the lifetime, so an end effect repeated in every frame after
    // it would show in both counts. The splinters must still be flying by then to be counted.
    Frames(20);
    EXPECT_FALSE(h->NeedDespawn());
    EXPECT_EQ(OfType(20900).size(), 2u);
    EXPECT_EQ(Played("magicball_hit"), 1);

    played_.clear();
    Target* enemy = MakeTarget({5, 0, 0}, Clan::Enemy);
    RHitObject* shot = Shot(hero, 5, {5, 1, 0});
    enemy->SetHP(100.0f);
    // One frame of 0.02 s is longer than the lifetime of 0.01 s, and the shot starts right above
    // the enemy, so hit and expiry fall into the same frame.
    Frames(1);
    EXPECT_TRUE(shot->NeedDespawn());
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(Played("magicball_hit"), 1);
}

}  // namespace
