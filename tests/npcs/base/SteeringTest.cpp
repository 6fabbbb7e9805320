/*
 * Checks how a unit decides that its way is blocked and which way it then turns. A table of single
 * situations covers CheckDir, a hand-placed pair of units covers the variants that look at both
 * sides or only at the other one, and random crowds compare all three with ListOrderSteering, a
 * plain scan written here as the reference. A blocked check leaves its result in the unit's
 * avoidTimer and avoidDir, so the timer is zeroed before a check whose effect on it matters. The
 * last case compares the placement shortcut with the full world values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/services/Random.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "npcs/base/RootPlacement.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"

namespace npc_test {
namespace {

using Ruvan::RNPC;
using testing_support::ExpectNear;

// One steering check: the unit, what stands near it, the direction asked, and the answer.
struct SteerCase {
    const char* name;
    Clan self;
    Vector3 at;
    Vector3 dir;
    // Another unit, its side and whether it is dead; none when `other` is empty.
    std::optional<Vector3> other;
    // Read only when another unit is given; the tower cases carry a value here merely to fill the
    // place.
    Clan otherClan;
    bool otherDead;
    bool withTower;
    bool blocked;
    // The expected detour, compared only when the case is blocked. Free cases leave it empty.
    Vector3 avoidDir;
};

class SteeringTest : public NpcFixture, public testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, CheckDir) {
    const SteerCase& c = GetParam();
    if (c.withTower) {
        ASSERT_NE(Manager::CreateStoneTower(), nullptr);  // at (0, 0, 5)
    }
    RNPC* self = Make(c.self, unit_test::kKuchi, c.at);
    if (c.other) {
        RNPC* other = Make(c.otherClan, unit_test::kKuchi, *c.other);
        // Only the flag is set, without calling Die, so the unit keeps its place and nothing but
        // the flag can make the check pass over it.
        other->unitState.isDead = c.otherDead;
    }
    EXPECT_EQ(self->CheckDir(c.dir), c.blocked);
    if (c.blocked) {
        // A blocked check does two things besides returning true: it starts the detour timer at
        // its full length and stores the new direction. A free one must leave the timer at zero.
        EXPECT_FLOAT_EQ(self->avoidTimer, RNPC::kAvoidTime);
        ExpectNear(self->avoidDir, c.avoidDir);
    } else {
        EXPECT_FLOAT_EQ(self->avoidTimer, 0.0f);
    }
}

// Sine and cosine of 45 degrees: a walk along +z turned by that angle gives (0.707, 0, 0.707) or
// its mirror in x.
constexpr float kHalf = 0.70710678f;

// The ally cases place the other unit at (±0.3, 20.5), about 0.58 away and well below 1.1, while
// the far one at 21.2 is 1.2 away. In the tower cases the unit stands 0.5 and 1.8 off the tower's
// centre, about 1.87 in all and so within 1.95. Only the direction asked differs between those
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringTest,
    testing::Values(
        // Kuchi radii 0.45 each, margin 0.2: blocked below 1.1.
        SteerCase{"AnAllyAheadOnThePlusXSideTurnsItTowardMinusX",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0.3f, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  true,
                  {-kHalf, 0, kHalf}},
        SteerCase{"AnAllyAheadOnTheMinusXSideTurnsItTowardPlusX",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{-0.3f, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  true,
                  {kHalf, 0, kHalf}},
        SteerCase{"AnAllyBehindDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0.3f, 0, 19.5f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        SteerCase{"ADeadAllyDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 20.5f},
                  Clan::Enemy,
                  true,
                  false,
                  false,
                  {}},
        SteerCase{"AnAllyFartherThanBothRadiiAndTheMarginDoesNotBlock",
                  Clan::Enemy,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 21.2f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        SteerCase{"APlayerSideUnitLooksOnlyAtItsOwnSide",
                  Clan::Player,
                  {0, 0, 20},
                  {0, 0, 1},
                  Vector3{0, 0, 20.5f},
                  Clan::Enemy,
                  false,
                  false,
                  false,
                  {}},
        // Tower radius 1, own 0.45, margin 0.5: within 1.95; it lies on the +x side of -z.
        SteerCase{"TheTowerAheadTurnsItSixtyDegrees",
                  Clan::Enemy,
                  {0.5f, 0, 6.8f},
                  {0, 0, -1},
                  std::nullopt,
                  Clan::Enemy,
                  false,
                  true,
                  true,
                  {0.8660254f, 0, -0.5f}},
        SteerCase{"TheTowerBehindDoesNotBlock",
                  Clan::Enemy,
                  {0.5f, 0, 6.8f},
                  {0, 0, 1},
                  std::nullopt,
                  Clan::Enemy,
                  false,
                  true,
                  false,
                  {}}),
    [](const testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

class SteeringChecksTest : public NpcFixture {};

TEST_F(SteeringChecksTest, AllUnitsAndSafeDirections) {
    // The two stand 1.5 apart and their radii add up to 0.9, so the other unit counts as near once
    // the margin exceeds 0.6.
    RNPC* self = Make(Clan::Enemy, unit_test::kKuchi, {0, 0, 20});
    RNPC* foe = Make(Clan::Player, unit_test::kKuchi, {0, 0, 21.5f});
    // The other side is not in CheckDir's list, but CheckDirWithAllUnits sees it with its margin.
    EXPECT_FALSE(self->CheckDir({0, 0, 1}));
    // 0.9 + 0.5 = 1.4 falls short of the 1.5 between them, while 0.9 + 0.7 = 1.6 reaches it.
    EXPECT_FALSE(self->CheckDirWithAllUnits({0, 0, 1}, 0.5f));
    EXPECT_TRUE(self->CheckDirWithAllUnits({0, 0, 1}, 0.7f));
    // The blocked check just above started the timer. Without this reset the final look at it
    // would say nothing about IsDirectionSafe.
    self->avoidTimer = 0.0f;
    // IsDirectionSafe looks at the other side only, and sets no detour.
    EXPECT_FALSE(self->IsDirectionSafe({0, 0, 1}, 1.0f));
    // Behind the unit there is nobody, so even the distance that fails ahead passes here. Ahead, a
    // distance of 0.5 passes again because 1.4 < 1.5.
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, -1}, 1.0f));
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, 1}, 0.5f));
    EXPECT_FLOAT_EQ(self->avoidTimer, 0.0f);
    foe->unitState.isDead = true;
    EXPECT_TRUE(self->IsDirectionSafe({0, 0, 1}, 1.0f));
}

// The checks as plain scans of the lists in their order, every unit read where it stands now:
// what the unit's own checks must give. The tower is left to CheckDirForStoneTower.
class ListOrderSteering {
    using Manager = Ruvan::RUnitManager;

  public:
    // Blocked tells whether a unit stood in the way; avoidDir has meaning only when it did.
    struct Answer {
        bool blocked = false;
        Vector3 avoidDir{0.0f};
    };

    static Answer Check(const RNPC& self, const Vector3& dir) {
        // Looks at the unit's own side alone, with the fixed margin of 0.2 that the table above
        // counts with.
        return Scan(self, dir, 0.2f,
                    {self.clanType == Clan::Enemy ? &Manager::EnemyList() : &Manager::FriendList()}, false);
    }
    static Answer CheckAll(const RNPC& self, const Vector3& dir, float margin) {
        // Enemies come first, then friends, then the hero, whichever side asks. The order matters
        // because the first blocker sets the turn.
        return Scan(self, dir, margin, {&Manager::EnemyList(), &Manager::FriendList()}, true);
    }
    static bool Safe(const RNPC& self, const Vector3& dir, float distance) {
        // The distance plays the part of the margin and the list is that of the opposite side. The
        // hero is left out, also when an enemy asks.
        return !Scan(self, dir, distance,
                     {self.clanType == Clan::Enemy ? &Manager::FriendList() : &Manager::EnemyList()}, false)
                    .blocked;
    }

  private:
    using List = std::vector<engine::Ref<Ruvan::RUnit>>;

    static Vector3 At(const Ruvan::RUnit& unit) { return unit.GetObject().GetTransform().GetPosition(); }

    // Walks the units in list order and answers with the first that blocks, even if a later one is
    // nearer. A faster search inside the unit's own checks must therefore still choose by list
    // position and not by distance.
    static Answer Scan(const RNPC& self, const Vector3& dir, float margin, std::vector<const List*> lists,
                       bool hero) {
        std::vector<std::pair<const Ruvan::RUnit*, float>> units;
        // Empty references are skipped, and each radius is stored beside its unit because the
        // hero's comes from a different source.
        for (const List* list : lists)
            for (const auto& ref : *list)
                if (ref.Get() != nullptr) units.emplace_back(ref.Get(), ref->GetCapsuleRadius());
        if (const Ruvan::RPlayer* player = Ruvan::RPlayer::Instance(); hero && player != nullptr)
            units.emplace_back(player, Ruvan::RPlayer::colliderRadius());
        const Vector3 from = At(self);
        for (const auto& [unit, radius] : units) {
            // The asking unit is in its own side's list at distance zero, so without this test it
            // would block itself.
            if (unit == &self || unit->unitState.isDead) continue;
            const Vector3 to = At(*unit) - from;
            const Vector3 v = engine::SafeNormalize(to);
            // Only units strictly behind are dropped. One exactly to the side gives zero and can
            // still block.
            if (glm::dot(v, dir) < 0.0f) continue;
            // The length covers all three axes, so a raised unit counts as farther. The test is
            // strict: a unit at exactly the sum of radii and margin leaves the way free.
            if (!(glm::length(to) < self.GetCapsuleRadius() + radius + margin)) continue;
            // Positive when the blocker is on the +x side of a walk along +z. The turn is then -45
            // degrees, toward -x and away from it. A blocker dead ahead gives zero and falls to
            // +45.
            const float side = dir.z * v.x - dir.x * v.z;
            const float a = glm::radians(side > 0.0f ? -45.0f : 45.0f);
            // A turn about the vertical axis; the height part of the direction is passed on
            // unchanged.
            return {true,
                    {dir.x * std::cos(a) + dir.z * std::sin(a), dir.y,
                     dir.z * std::cos(a) - dir.x * std::sin(a)}};
        }
        return {};
    }
};

// A crowd on a fine lattice across the search cells' edges, so that several units block at once
// and some stand at exactly the blocking distance; now and then one stands raised or far away.
Vector3 CrowdPoint() {
    const int kind = engine::Random::Range(0, 30);
    // One point in thirty lies far from the crowd, 30 to either side at z = 60.
    if (kind == 0) return {engine::Random::Range(0, 2) == 0 ? -30.0f : 30.0f, 0.0f, 60.0f};
    // Steps of 0.55 from -6 to 6 span 3.3 either way around (0, 14). Two steps make 1.1, which is
    // exactly 0.45 + 0.45 + 0.2, so neighbours often stand right on CheckDir's limit. One point in
    // eight is raised by 0.6.
    return {0.55f * static_cast<float>(engine::Random::Range(-6, 7)),
            engine::Random::Range(0, 8) == 0 ? 0.6f : 0.0f,
            14.0f + 0.55f * static_cast<float>(engine::Random::Range(-6, 7))};
}

TEST_F(SteeringChecksTest, CrowdsGiveTheFirstBlockerInListOrder) {
    Manager::CreatePlayer();
    int blocked = 0;
    // Six crowds with 300 questions each give 1800 checks of every kind, so the floor of 300 at
    // the end asks for more than one block in six.
    for (int layout = 0; layout < 6; ++layout) {
        Manager::DestroyAllNPC(true);
        std::vector<RNPC*> units;
        for (int i = 0; i < 70; ++i) {
            // About one in four is on the player's side, so both lists hold units, and about one
            // in six is marked dead below.
            RNPC* unit = Make(engine::Random::Range(0, 4) == 0 ? Clan::Player : Clan::Enemy,
                              unit_test::kKuchi, CrowdPoint());
            ASSERT_NE(unit, nullptr);
            unit->unitState.isDead = engine::Random::Range(0, 6) == 0;
            units.push_back(unit);
        }
        // The hero joins the same lattice, because CheckDirWithAllUnits has to count him as well.
        Manager::RPlayerObj()->GetObject().GetTransform().SetPosition(CrowdPoint());
        for (int q = 0; q < 300; ++q) {
            // Some move between checks, as the walkers do.
            if (q % 25 == 0)
                for (RNPC* unit : units)
                    if (engine::Random::Range(0, 5) == 0)
                        unit->GetObject().GetTransform().SetPosition(CrowdPoint());
            // Any unit may ask, including one marked dead or standing far away.
            RNPC& self =
                *units[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(units.size())))];
            // Twenty-four directions, 15 degrees apart, all level.
            const float angle = glm::radians(15.0f * static_cast<float>(engine::Random::Range(0, 24)));
            const Vector3 dir{std::sin(angle), 0.0f, std::cos(angle)};
            // One of 0, 0.2, 0.4, 0.6, 0.8 and 1.0. The same number later serves as the distance
            // for IsDirectionSafe.
            const float margin = 0.2f * static_cast<float>(engine::Random::Range(0, 6));

            self.avoidTimer = 0.0f;
            const ListOrderSteering::Answer own = ListOrderSteering::Check(self, dir);
            // Without a unit in the way the tower decides; there is none here.
            ASSERT_EQ(self.CheckDir(dir), own.blocked) << "query " << q;
            if (own.blocked) ExpectNear(self.avoidDir, own.avoidDir);
            blocked += own.blocked ? 1 : 0;

            // The check before may have started a detour, so the timer is cleared again for this
            // one.
            self.avoidTimer = 0.0f;
            const ListOrderSteering::Answer all = ListOrderSteering::CheckAll(self, dir, margin);
            ASSERT_EQ(self.CheckDirWithAllUnits(dir, margin), all.blocked) << "query " << q;
            if (all.blocked) ExpectNear(self.avoidDir, all.avoidDir);

            ASSERT_EQ(self.IsDirectionSafe(dir, margin), ListOrderSteering::Safe(self, dir, margin))
                << "query " << q;
        }
    }
    // The crowds are dense enough to block often, so the order of the blockers is what was tested.
    EXPECT_GT(blocked, 300);
}

// The steering step reads a top-level unit's local placement instead of its world one: the same
// bits, whatever the turn, and a parented transform still gives its world values.
TEST_F(SteeringChecksTest, LocalPlacementReadsAsTheWorldOne) {
    // The parent is moved, turned and unevenly scaled, so the child's local values differ from its
    // world ones. A shortcut that read local values for it would be caught.
    engine::SceneObject* parent = World().CreateObject("parent");
    parent->GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
    parent->GetTransform().SetEulerAngles({0.0f, 37.0f, 0.0f});
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 0.5f});
    engine::SceneObject* child = World().CreateObject("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    engine::SceneObject* top = World().CreateObject("top");
    // A fixed seed gives the same 200 placements whenever this case runs alone or with others.
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const Vector3 at{engine::Random::Range(-20.0f, 20.0f), engine::Random::Range(0.0f, 2.0f),
                         engine::Random::Range(-20.0f, 40.0f)};
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        // Slightly tilted up or down, so the forward direction is also compared outside the level
        // plane.
        const Vector3 facing{std::sin(a), engine::Random::Range(-0.2f, 0.2f), std::cos(a)};
        for (engine::SceneObject* object : {top, child}) {
            engine::Transform& t = object->GetTransform();
            t.SetPosition(at);
            t.SetForward(facing);
            const Vector3 position = Ruvan::RootPlacement::Position(t);
            const Vector3 forward = Ruvan::RootPlacement::Forward(t);
            const Vector3 worldPosition = t.GetPosition();
            const Vector3 worldForward = t.GetForward();
            // Exact equality on purpose, with no tolerance: steering that reads the shortcut must
            // take the same path as steering that reads world values.
            ASSERT_EQ(position, worldPosition) << object->GetName() << " " << i;
            ASSERT_EQ(forward, worldForward) << object->GetName() << " " << i;
        }
    }
}

}  // namespace
}  // namespace npc_test
