/*
 * Checks the manager's searches for units in two ways. Named cases place a few units by hand and
 * state which one must be found, fixing the rules for ties, ranges, the dead, phantoms, decoys and
 * the tower. Random layouts then compare every search with ListOrderSearch, a plain scan of the
 * lists, whose answer the manager must match down to the choice between equal distances. Both ways
 * make units through the registry, alter their state and position afterwards, and then search, so
 * the searches must see such later changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "hero/player/RPlayer.h"
#include "npcs/tower/StoneTower.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/manager/RegistryFixture.h"
#include "tests/units/support/ListOrderSearch.h"

namespace {

using namespace unit_test;
using Ruvan::RNPC;
using Ruvan::RUnit;
using Ruvan::RUnitManager;

// Selects the manager call a case exercises. The first two start from a unit and change its alert,
// the next two start from a clan and a point, and the last collects units around a point.
enum class Search { EnemyInRange, DangerInRange, NearestEnemy, NearestAlive, GroundRange };

// What a placed unit is besides its clan and type.
enum Trait : unsigned {
    // Each trait is a bit of its own, so traits can be joined with | in one value. kPlain is the
    // absence of them all.
    kPlain = 0,
    kDead = 1,
    kPhantom = 2,
    kHidden = 4,
    kDespawning = 8,
    kBoss = 16,
    kTotemKind = 32,
};

// A unit to be placed by a case. The traits come last and have a default, so a plain unit needs
// just its clan, type and position.
struct Placed {
    Clan clan;
    int type;
    Vector3 at;
    unsigned traits = kPlain;
};

// Stands for the hero in a list of expected units. It is negative so that it cannot be mistaken
// for an index into the placed units.
constexpr int kHero = -2;

// One layout, one question and the expected answer. The cases fill it by position, so a new field
// belongs at the end with a default; placed earlier it would shift the values of the existing
// cases.
struct SearchCase {
    const char* name;
    Search search;
    std::vector<Placed> units;
    // The asking unit (range searches), or the clan and point asked from (the others).
    int asker = 0;
    // Read by the nearest searches alone. A range search takes the side from the asking unit,
    // which is why the monster cases can leave this at P.
    Clan clan = Clan::Player;
    Vector3 from{0.0f};
    float range = 10.0f;
    // Units found: indices into `units`, kHero; for the range searches the one whose position
    // becomes the alert point.
    std::vector<int> found;
    // By default a hero exists but stands at depth -60, out of reach of the short ranges used
    // here. Cases about the hero move it nearer, and those that need a registry without one set
    // this to false.
    bool hero = true;
    Vector3 heroAt{0.0f, 0.0f, -60.0f};
};

constexpr Clan P = Clan::Player;
constexpr Clan E = Clan::Enemy;

// Turns the description of a case into registered units.
class SearchTest : public RegistryFixture, public testing::WithParamInterface<SearchCase> {
  protected:
    // Makes the unit first and applies its traits afterwards, since creation sets up the state and
    // the flag from the row and would overwrite them. Returns null if creation failed.
    RUnit* Place(const Placed& p) {
        RNPC* unit = nullptr;
        if (p.type == kTower) {
            // CreateStoneTower takes no side or position, so the clan of the case is ignored here
            // and the position is set below.
            unit = Manager::CreateStoneTower();
        } else {
            unit = Make(p.clan, p.type, p.at);
        }
        if (unit == nullptr) return nullptr;
        unit->GetObject().GetTransform().SetPosition(p.at);
        if (p.traits & kDead) unit->unitState.isDead = true;
        if (p.traits & kPhantom) Manager::SetPhantom(*unit, true);
        if (p.traits & kHidden) unit->GetObject().SetActive(false);
        // The unit is flagged but no sweep follows, so it is still in its list when the search
        // runs. The case about despawning units depends on that.
        if (p.traits & kDespawning) unit->MarkDespawn();
        // The boss value is ORed in, which gives 2 because a Kuchi's lowest digit is 0. The totem
        // kind replaces its whole digit, so whatever was there cannot mix with the 2.
        if (p.traits & kBoss) unit->unitFlag |= 0x2u;
        if (p.traits & kTotemKind) unit->unitFlag = (unit->unitFlag & ~0xF00u) | 0x200u;
        return unit;
    }
};

// Places the units in the order of the case, which is also their order in the lists, then runs the
// chosen search and compares the units by address.
TEST_P(SearchTest, FindsWhatTheListOrderGives) {
    const SearchCase& c = GetParam();
    std::vector<RUnit*> units;
    for (const Placed& p : c.units) {
        units.push_back(Place(p));
        ASSERT_NE(units.back(), nullptr);
    }
    RUnit* hero = nullptr;
    if (c.hero) {
        hero = Manager::CreatePlayer();
        ASSERT_NE(hero, nullptr);
        hero->GetObject().GetTransform().SetPosition(c.heroAt);
    }
    std::vector<RUnit*> expected;
    // Indices are turned into pointers after the hero has been made, because kHero needs the
    // pointer.
    for (const int i : c.found)
        expected.push_back(i == kHero ? hero : units[static_cast<std::size_t>(i)]);

    std::vector<RUnit*> got;
    // The asker is the unit at the given index, 0 in all these cases. Without units it is null,
    // which only the two range searches would object to.
    auto* asker = dynamic_cast<RNPC*>(units.empty() ? nullptr : units[static_cast<std::size_t>(c.asker)]);
    switch (c.search) {
        case Search::EnemyInRange:
        case Search::DangerInRange: {
            ASSERT_NE(asker, nullptr);
            // The last placed unit serves as an earlier target. When the asker is the only unit it
            // is its own target, which is enough to show whether the value was changed.
            RUnit* before = units.back();  // a target the danger test must leave alone
            asker->SetTarget(before);
            const bool hit = c.search == Search::EnemyInRange
                                 ? Manager::IsEnemyInRange(*asker, c.range)
                                 : Manager::IsDangerEnemyInRange(*asker, c.range);
            // The return value, the alert and the expected list must agree: a hit raises the alert
            // and a miss leaves the asker calm.
            EXPECT_EQ(hit, !expected.empty());
            EXPECT_EQ(asker->GetIsAlert(), hit);
            if (hit) {
                // Both range searches move the alert point to the unit found. They differ in the
                // target: the enemy search replaces it, the danger search keeps the old one.
                testing_support::ExpectNear(asker->GetAlertPos(), At(*expected.front()));
                EXPECT_EQ(asker->GetTarget(), c.search == Search::EnemyInRange ? expected.front() : before);
            }
            break;
        }
        case Search::NearestEnemy:
        case Search::NearestAlive: {
            RUnit* nearest = c.search == Search::NearestEnemy ? Manager::GetNearestEnemy(c.clan, c.from)
                                                              : Manager::GetNearestAliveEnemy(c.clan, c.from);
            // A null result becomes an empty list, so a case that expects nothing is compared in
            // the same way as one that expects a unit.
            if (nearest != nullptr) got.push_back(nearest);
            EXPECT_EQ(got, expected);
            break;
        }
        case Search::GroundRange:
            // The whole list is compared, so the order counts. In the ground range case the hero
            // comes first, then the enemy at height 8, whose distance on the ground is just 2,
            // then the friend at 2.5. The enemy 4 away is beyond the range of 3.
            Manager::GetUnitsInGroundRange(c.from, c.range, got);
            EXPECT_EQ(got, expected);
            break;
    }
}

// Range searches subtract the target's radius, 0.45 for a Kuchi, from the distance. At 5.3 that
// leaves 4.85, within a range of 5. The separate limit of 100 works the same way: 100.3 leaves
// 99.85 and is found, 100.5 leaves 100.05 and is not. The nearest searches measure from a point
// without the radius, so a unit exactly 100 away is missed although 99.55 would pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    testing::Values(
        // A player-side unit asks about enemies; the asker (0) stands at the origin.
        SearchCase{
            "TiesGoToTheFirstInListOrder",
            Search::EnemyInRange,
            {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {3, 0, 0}}, {E, kKuchi, {-3, 0, 0}}, {E, kKuchi, {0, 0, 3}}},
            0,
            P,
            {},
            10,
            {1}},
        SearchCase{"OnlyAStrictlyNearerOneReplacesTheBest",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {4, 0, 0}}, {E, kKuchi, {0, 0, 3}}},
                   0,
                   P,
                   {},
                   10,
                   {2}},
        SearchCase{"TheCapsuleRadiusIsLeftOutOfTheRange",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {0, 0, 5.3f}}},
                   0,
                   P,
                   {},
                   5,
                   {1}},
        SearchCase{"NothingAtOneHundredOrBeyondWhateverTheRange",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {0, 0, 100.5f}}},
                   0,
                   P,
                   {},
                   1000,
                   {}},
        SearchCase{"JustWithinOneHundredOnceTheRadiusIsLeftOut",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {0, 0, 100.3f}}},
                   0,
                   P,
                   {},
                   1000,
                   {1}},
        SearchCase{
            "TheDeadAreSkippedTheDespawningAreNot",
            Search::EnemyInRange,
            {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {1, 0, 0}, kDead}, {E, kKuchi, {2, 0, 0}, kDespawning}},
            0,
            P,
            {},
            10,
            {2}},
        SearchCase{"APhantomEnemyIsStillAnEnemy",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {1, 0, 0}, kPhantom}},
                   0,
                   P,
                   {},
                   10,
                   {1}},
        SearchCase{"NoEnemyInRange",
                   Search::EnemyInRange,
                   {{P, kKuchi, {0, 0, 0}}, {E, kKuchi, {0, 0, 9}}},
                   0,
                   P,
                   {},
                   5,
                   {}},

        // A monster (0, at depth 10) asks about the hero and the player's side.
        SearchCase{"ANearerFriendBeatsTheHero",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 13}}},
                   0,
                   P,
                   {},
                   8,
                   {1},
                   true,
                   {0, 0, 14}},
        SearchCase{"TheHeroBeatsAFartherFriend",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 13}}},
                   0,
                   P,
                   {},
                   8,
                   {kHero},
                   true,
                   {0, 0, 12}},
        SearchCase{"PhantomsAndTheTowerArePassedOverThenTheTowerIsTheLastChoice",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 11}, kPhantom}, {P, kTower, {0, 0, 14}}},
                   0,
                   P,
                   {},
                   8,
                   {2}},
        SearchCase{"ABossNeverTakesTheTower",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}, kBoss}, {P, kTower, {0, 0, 12}}},
                   0,
                   P,
                   {},
                   8,
                   {}},
        SearchCase{"TheTowerOnlyWhenNothingElseIsInRange",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kTower, {0, 0, 12}}, {P, kKuchi, {0, 0, 16}}},
                   0,
                   P,
                   {},
                   8,
                   {2}},
        SearchCase{"ADeadTowerIsNoChoice",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kTower, {0, 0, 12}, kDead}},
                   0,
                   P,
                   {},
                   8,
                   {}},
        SearchCase{"NoHeroNoSearch",
                   Search::EnemyInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 11}}},
                   0,
                   P,
                   {},
                   8,
                   {},
                   false},

        // The danger test.
        SearchCase{"DecoysAndTheTowerAreNoDanger",
                   Search::DangerInRange,
                   {{E, kKuchi, {0, 0, 10}},
                    {P, kStraw, {0, 0, 11}},
                    {P, kTower, {0, 0, 12}},
                    {P, kKuchi, {0, 0, 15}}},
                   0,
                   P,
                   {},
                   8,
                   {3}},
        SearchCase{"PhantomsAreDanger",
                   Search::DangerInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 12}, kPhantom}},
                   0,
                   P,
                   {},
                   8,
                   {1}},
        SearchCase{"AHeroAtTheOriginIsFound",
                   Search::DangerInRange,
                   {{E, kKuchi, {0, 0, 3}}},
                   0,
                   P,
                   {},
                   5,
                   {kHero},
                   true,
                   {0, 0, 0}},
        SearchCase{"NoDangerWithoutAHero",
                   Search::DangerInRange,
                   {{E, kKuchi, {0, 0, 10}}, {P, kKuchi, {0, 0, 11}}},
                   0,
                   P,
                   {},
                   8,
                   {},
                   false},

        // The nearest enemy of a side.
        SearchCase{"ThePlayerSideNeverFindsTheHeroOrAFriend",
                   Search::NearestEnemy,
                   {{P, kKuchi, {0, 0, 2}}, {E, kKuchi, {0, 0, 30}}},
                   0,
                   P,
                   {0, 0, 0},
                   0,
                   {1},
                   true,
                   {0, 0, 1}},
        SearchCase{"NearestTiesGoToTheFirst",
                   Search::NearestEnemy,
                   {{E, kKuchi, {2, 0, 0}}, {E, kKuchi, {-2, 0, 0}}},
                   0,
                   P,
                   {0, 0, 0},
                   0,
                   {0}},
        SearchCase{"NearestIsNeverOneHundredAway",
                   Search::NearestEnemy,
                   {{E, kKuchi, {0, 0, 100}}},
                   0,
                   P,
                   {0, 0, 0},
                   0,
                   {}},
        SearchCase{"MonstersPassOverHiddenPhantomAndDeadFriends",
                   Search::NearestEnemy,
                   {{P, kKuchi, {0, 0, 11}, kHidden},
                    {P, kKuchi, {0, 0, 12}, kPhantom},
                    {P, kKuchi, {0, 0, 13}, kDead},
                    {P, kKuchi, {0, 0, 15}}},
                   0,
                   E,
                   {0, 0, 10},
                   0,
                   {3},
                   true,
                   {0, 0, 20}},
        SearchCase{"MonstersFindNoneWithoutAHeroEvenWithFriends",
                   Search::NearestEnemy,
                   {{P, kKuchi, {0, 0, 11}}},
                   0,
                   E,
                   {0, 0, 10},
                   0,
                   {},
                   false},
        SearchCase{"ClanAllLooksAtThePlayersSide",
                   Search::NearestEnemy,
                   {{E, kKuchi, {0, 0, 11}}},
                   0,
                   Clan::All,
                   {0, 0, 10},
                   0,
                   {kHero},
                   true,
                   {0, 0, 20}},
        SearchCase{"TotemsAreNoLivingEnemies",
                   Search::NearestAlive,
                   {{E, kKuchi, {0, 0, 1}, kTotemKind}, {E, kKuchi, {0, 0, 5}}},
                   0,
                   P,
                   {0, 0, 0},
                   0,
                   {1}},
        SearchCase{"DecoysAreNoLivingTargetButTheHeroIs",
                   Search::NearestAlive,
                   {{P, kStraw, {0, 0, 11}}},
                   0,
                   E,
                   {0, 0, 10},
                   0,
                   {kHero},
                   true,
                   {0, 0, 20}},

        // The ground range: the hero, then the enemies, then the friends.
        SearchCase{"OnTheGroundInTheOrderHeroEnemiesFriends",
                   Search::GroundRange,
                   {{P, kKuchi, {0, 0, 12.5f}},
                    {E, kKuchi, {0, 8, 12}},
                    {E, kKuchi, {0, 0, 11}, kDead},
                    {P, kKuchi, {0, 0, 11}, kPhantom},
                    {E, kKuchi, {0, 0, 14}}},
                   0,
                   P,
                   {0, 0, 10},
                   3,
                   {kHero, 1, 0},
                   true,
                   {0, 0, 11.5f}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// A fixture without parameters, so that a single TEST_F can use the registry outside the table of
// cases.
class SearchFixture : public RegistryFixture {};

// The list already holds the unit that the search will find. Getting it twice shows that the call
// neither clears the list nor looks for duplicates, so callers who want a fresh result must pass
// an empty one.
TEST_F(SearchFixture, TheGroundRangeAppendsToTheListItIsGiven) {
    RNPC* near = Make(E, kKuchi, {0, 0, 10});
    std::vector<RUnit*> units{near};
    Manager::GetUnitsInGroundRange({0, 0, 10}, 1, units);
    EXPECT_EQ(units, (std::vector<RUnit*>{near, near})) << "no hero: it is left out";
}

// Mostly a point of a coarse grid (on the search cells' edges), so that many distances are
// exactly equal; else anywhere in the arena, or now and then far beyond it and the search grid.
Vector3 GridPoint() {
    // The upper bound of the whole-number draw is left out, so there are 20 equal outcomes: one
    // gives a far corner, seven a free point and twelve a grid point.
    const int kind = engine::Random::Range(0, 20);
    if (kind == 0)
        return {engine::Random::Range(0, 2) == 0 ? -30.0f : 30.0f, 0.0f,
                engine::Random::Range(0, 2) == 0 ? -30.0f : 80.0f};
    // Free points have distances that are hardly ever equal, which exercises the plain choice of
    // the nearest.
    if (kind < 8) return {engine::Random::Range(-6.0f, 6.0f), 0.0f, engine::Random::Range(0.0f, 40.0f)};
    // The grid runs from -6 to 6 across and from 0 to 36 in depth, in steps of 1.5. A quarter of
    // these points are raised by 2, which separates distances on the ground from distances in
    // space. The braces fix the order of the draws from left to right, so a given random sequence
    // leads to the same point.
    return {1.5f * static_cast<float>(engine::Random::Range(-4, 5)),
            engine::Random::Range(0, 4) == 0 ? 2.0f : 0.0f,
            1.5f * static_cast<float>(engine::Random::Range(0, 25))};
}

// Each trait is drawn on its own, so a unit can be dead, hidden and a phantom at once. Despawning
// is left out, since the layouts below flag units and sweep them themselves.
unsigned RandomTraits() {
    unsigned traits = kPlain;
    if (engine::Random::Range(0, 7) == 0) traits |= kDead;
    if (engine::Random::Range(0, 7) == 0) traits |= kPhantom;
    if (engine::Random::Range(0, 10) == 0) traits |= kHidden;
    if (engine::Random::Range(0, 10) == 0) traits |= kTotemKind;
    if (engine::Random::Range(0, 12) == 0) traits |= kBoss;
    return traits;
}

// Compares the manager with the plain scan on layouts too large or too irregular to write down.
// The tests build a layout and then call Agree, which asks many random questions about it.
class SearchAgreementTest : public RegistryFixture {
  protected:
    // Enemies are Kuchi throughout, while about a third of the friends are straw decoys, which the
    // danger and living searches treat differently. A failed assertion leaves this method alone,
    // and the calling test goes on with one unit fewer.
    void PlaceRandom(Clan clan) {
        const int type = clan == E || engine::Random::Range(0, 3) != 0 ? kKuchi : kStraw;
        RNPC* unit = Make(clan, type, GridPoint());
        ASSERT_NE(unit, nullptr);
        // The traits go on after the unit has been made and registered, so the searches must read
        // the present state and not one remembered from creation.
        const unsigned traits = RandomTraits();
        if (traits & kDead) unit->unitState.isDead = true;
        if (traits & kPhantom) Manager::SetPhantom(*unit, true);
        if (traits & kHidden) unit->GetObject().SetActive(false);
        if (traits & kBoss) unit->unitFlag |= 0x2u;
        if (traits & kTotemKind) unit->unitFlag = (unit->unitFlag & ~0xF00u) | 0x200u;
    }

    // Every search from random askers and points, against the scan of the lists.
    void Agree(int queries) {
        // The ranges cover zero, three multiples of the grid step, a common middle value, the
        // limit of 100 and a value beyond it that must find no more than the limit allows.
        const float ranges[] = {0.0f, 1.5f, 3.0f, 4.5f, 8.0f, 100.0f, 150.0f};
        const Clan clans[] = {P, E, Clan::All};
        // The askers are collected once. That is enough because no unit joins or leaves while the
        // questions are being asked. The tower is included if it is an RNPC; the hero is in
        // neither list.
        std::vector<RNPC*> askers;
        for (const auto* list : {&Manager::EnemyList(), &Manager::FriendList()})
            for (const auto& ref : *list)
                if (auto* npc = dynamic_cast<RNPC*>(ref.Get()); npc != nullptr) askers.push_back(npc);
        // With no askers the draw of an index below would have no valid result.
        ASSERT_FALSE(askers.empty());
        for (int q = 0; q < queries; ++q) {
            RNPC& asker =
                *askers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(askers.size())))];
            const float range = ranges[engine::Random::Range(0, 7)];
            const Vector3 from = GridPoint();
            const Clan clan = clans[engine::Random::Range(0, 3)];
            // The same unit may be asked several times. Clearing its alert and target first means
            // that a search that finds nothing must read as null, instead of showing the result of
            // an earlier question.
            asker.ResetAlert();
            asker.SetTarget(nullptr);
            // The scan is asked before the manager, whose search changes the asker's alert and
            // target. Both therefore start from the same state.
            RUnit* expected = ListOrderSearch::EnemyInRange(asker, range);
            ASSERT_EQ(Manager::IsEnemyInRange(asker, range), expected != nullptr);
            ASSERT_EQ(asker.GetTarget(), expected) << "query " << q;

            // The enemy search may just have raised the alert, so it is dropped before the next
            // question.
            asker.ResetAlert();
            expected = ListOrderSearch::DangerInRange(asker, range);
            ASSERT_EQ(Manager::IsDangerEnemyInRange(asker, range), expected != nullptr) << "query " << q;
            // The alert point is compared only after a hit, because ResetAlert keeps the old
            // position and a miss would leave that one in place.
            if (expected != nullptr) {
                ASSERT_EQ(asker.GetAlertPos(), At(*expected)) << "query " << q;
            }

            // Addresses are compared, so of two units equally far away the manager must pick the
            // same one as the scan. The last argument of the scan chooses the variant that accepts
            // living targets alone.
            ASSERT_EQ(Manager::GetNearestEnemy(clan, from), ListOrderSearch::Nearest(clan, from, false));
            ASSERT_EQ(Manager::GetNearestAliveEnemy(clan, from), ListOrderSearch::Nearest(clan, from, true));
            // A new list for each question, since the search appends to what it is given.
            std::vector<RUnit*> inRange;
            Manager::GetUnitsInGroundRange(from, range, inRange);
            ASSERT_EQ(inRange, ListOrderSearch::InGroundRange(from, range)) << "query " << q;
        }
    }
};

// Four layouts of 60 enemies, 20 friends, the tower and the hero are each questioned twice, before
// and after a change. An index that was not brought up to date would fail in the second round.
TEST_F(SearchAgreementTest, RandomLayoutsWithExactTiesGiveWhatTheListOrderScanGives) {
    for (int layout = 0; layout < 4; ++layout) {
        Manager::DestroyAllNPC(true);
        Manager::CreateStoneTower()->GetObject().GetTransform().SetPosition(GridPoint());
        for (int i = 0; i < 60; ++i)
            PlaceRandom(E);
        for (int i = 0; i < 20; ++i)
            PlaceRandom(P);
        // DestroyAllNPC spares the hero, so it is made for the first layout and merely moved for
        // the later ones.
        if (Manager::RPlayerObj().Get() == nullptr) Manager::CreatePlayer();
        Manager::RPlayerObj()->GetObject().GetTransform().SetPosition(GridPoint());
        Agree(150);

        // Units move (by code and by their bodies), leave and join between searches.
        for (const auto* list : {&Manager::EnemyList(), &Manager::FriendList()})
            for (const auto& ref : *list)
                if (engine::Random::Range(0, 3) == 0)
                    ref->GetObject().GetTransform().SetPosition(GridPoint());
        // Five steps of 0.02 s give the physics time to move the units, a change of position that
        // does not come from a call made here.
        Runtime().RunFor(0.1f, 0.02f);
        // Flagging does not alter the list, so it is allowed while the loop walks over it. The
        // removal waits for the sweep after the loop.
        for (const auto& ref : Manager::EnemyList())
            if (engine::Random::Range(0, 4) == 0) ref->MarkDespawn();
        Manager::DespawnFlaggedUnits();
        // The newcomers may reuse the objects that were just swept, so an entry left over from a
        // former life would point to a unit in another place or on another side.
        for (int i = 0; i < 10; ++i)
            PlaceRandom(engine::Random::Range(0, 2) == 0 ? E : P);
        Agree(150);
    }
    // The hero gone: the other sides' searches find nothing of it.
    engine::Destroy(&Manager::RPlayerObj()->GetObject());
    Runtime().Step(0.02f);
    // Without a hero a monster's search finds nobody, even with friends close by, while the
    // player's side still finds its enemies. Both answers are compared here.
    Agree(50);
}

// Lists short enough to be read whole, and one unit past that, with ties on the grid points.
TEST_F(SearchAgreementTest, ShortListsGiveWhatTheListOrderScanGives) {
    // The sizes lie around kReadWhole, where the way of searching changes. The tower stands in the
    // friend list too, so that list is one longer than the count: with kReadWhole friends it is
    // already past the limit.
    const int counts[] = {1, 2, static_cast<int>(Ruvan::UnitSearchIndex::kReadWhole),
                          static_cast<int>(Ruvan::UnitSearchIndex::kReadWhole) + 1};
    for (const int enemies : counts) {
        for (const int friends : counts) {
            // The layout is rebuilt for each of the 16 pairs of sizes, since units left from the
            // previous pair would make the lists longer than intended.
            Manager::DestroyAllNPC(true);
            Manager::CreateStoneTower()->GetObject().GetTransform().SetPosition(GridPoint());
            for (int i = 0; i < enemies; ++i)
                PlaceRandom(E);
            for (int i = 0; i < friends; ++i)
                PlaceRandom(P);
            if (Manager::RPlayerObj().Get() == nullptr) Manager::CreatePlayer();
            Manager::RPlayerObj()->GetObject().GetTransform().SetPosition(GridPoint());
            Agree(60);
        }
    }
}

// Each side in a tight group of its own, far from the other: every search of one side's list starts
// well outside the cells that list fills, as a marching monster's search for the defenders does.
TEST_F(SearchAgreementTest, SidesInGroupsFarApartGiveWhatTheListOrderScanGives) {
    Manager::DestroyAllNPC(true);
    Manager::CreateStoneTower()->GetObject().GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    // The monsters fill a patch 2 wide and 4 deep, starting at depth 30. The friends end at depth
    // 3, so at least 27 lies between the groups and a range of 8 finds nothing across it, while
    // 100 and 150 reach the other side.
    for (int i = 0; i < 30; ++i)
        ASSERT_NE(
            Make(E, kKuchi, {engine::Random::Range(-5.0f, -3.0f), 0.0f, engine::Random::Range(30.0f, 34.0f)}),
            nullptr);
    // Kuchi and decoys alternate, three of each, so that the searches which skip decoys have to
    // look past near ones to others in the same group.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(Make(P, i % 2 == 0 ? kKuchi : kStraw,
                       {engine::Random::Range(2.0f, 4.0f), 0.0f, engine::Random::Range(1.0f, 3.0f)}),
                  nullptr);
    if (Manager::RPlayerObj().Get() == nullptr) Manager::CreatePlayer();
    Manager::RPlayerObj()->GetObject().GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
    // The questions start from units of both groups and from random points, so searches begin
    // inside a group, between the two and far outside both.
    Agree(200);
}

}  // namespace
