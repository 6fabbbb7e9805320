/*
 * Checks the wands that change their shot when fired: by cooldown, charge, number of shot paths,
 * resistances or the shooter's walk. SetUp lays special rows over the base fixture's tables, and
 * each test then makes its weapon, sets the hero's stats and fires. Where a wand's Fire is used,
 * the result is picked up from the manager, either as the last bullet in its list or as everything
 * made since a count taken before. Scattered shots are checked against bounds instead of exact
 * headings. Several tests end with a monster firing the same wand, to show that the hero's paths
 * do not count for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/BubblesWand.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/ElementalRangedWeapon.h"
#include "hero/weapons/FireworksWand.h"
#include "hero/weapons/SplinterWand.h"
#include "hero/weapons/TitanWand.h"
#include "tests/hero/support/WeaponFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace weapon_test;
using Ruvan::ChaosWand;
using Ruvan::ElementalRangedWeapon;
using Ruvan::TitanWand;

constexpr std::int32_t kFlameWand = 20104;
constexpr std::int32_t kFrostWand = 20105;
constexpr std::int32_t kFireBow = 20300;
constexpr std::int32_t kTitan = 20108;
constexpr std::int32_t kSplinter = 20113;
constexpr std::int32_t kChaos = 20114;
constexpr std::int32_t kBubbles = 20116;
constexpr std::int32_t kFireworks = 20117;
constexpr std::int32_t kElementalShot = 9110;

const Vector3 kStart{0, 1.2f, 9};
// Of length 1, so that using it as a velocity below means a walk along the shot at exactly 1.
const Vector3 kAhead{0, 0, 1};

class WandTest : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        PutHitObjects({Row(ElementalRangedWeapon::kPlainWandShot, Shape::Sphere, MoveType::Linear),
                       Row(ElementalRangedWeapon::kPlainArrow, Shape::Sphere, MoveType::Linear),
                       Row(kElementalShot, Shape::Sphere, MoveType::Linear),
                       Row(ChaosWand::kPlainBullet, Shape::Sphere, MoveType::Linear),
                       Row(ChaosWand::kFireBullet, Shape::Sphere, MoveType::Linear),
                       Row(ChaosWand::kIceBullet, Shape::Sphere, MoveType::Linear),
                       Row(ChaosWand::kElecBullet, Shape::Sphere, MoveType::Linear)});
        std::vector<Ruvan::RItemDataData> rows = {
            Item(kFlameWand, 1, 10, kElementalShot), Item(kFrostWand, 1, 30, kElementalShot),
            Item(kFireBow, 1, 20, kElementalShot),   Item(kTitan, 1, 11, kShotType),
            Item(kChaos, 1, 11, kShotType),          Item(kBubbles, 1, 10, kShotType),
            Item(kFireworks, 1, 10, kShotType),      Item(kSplinter, 1, 10, kShotType)};
        for (auto& row : rows)
            row.Cooldown = 3.0f;
        // The indices follow the order of the list above: 0 flame wand, 1 frost wand, 2 fire bow,
        // 3 titan, 4 chaos, 5 bubbles, 6 fireworks. A row inserted in the middle would shift the
        // stats onto the wrong weapons, so add new ones at the end.
        rows[0].FireDmg = rows[2].FireDmg = 3.0f;
        rows[1].IceDmg = 3.0f;
        rows[3].DamageUps = 2.0f;
        rows[3].KnockbackUps = 3.0f;
        rows[4].FireDmg = rows[4].IceDmg = rows[4].ElecDmg = 2.0f;
        rows[5].Spread = 10.0f;
        rows[6].Spread = 15.0f;
        PutItems(rows);
        log_.Clear();
    }

    // The hero with P shot paths: one forward, the rest sideways.
    void Paths(int p) {
        hero_->forwardPathCount = 1;
        hero_->sidewaysPathCount = p - 1;
    }
    // Degrees between a shot's heading on the ground and straight ahead.
    static float Yaw(const RHitObject& h) { return engine::Angle(Vector3(h.dir.x, 0, h.dir.z), kAhead); }
};

// The row's cooldown of 3 s drops to 2 s at 50 fire resistance and to 0.5 s at 200. The 70 frames
// of 0.1 s make 7 s, enough for two elemental volleys even if the first one has to wait out a full
// cooldown of 3 s.
TEST_F(WandTest, ElementalVolleyOncePerCooldownShortenedByResistance) {
    struct Case {
        float fireResist;
        float interval;
    };
    for (const Case c : {Case{0.0f, 3.0f}, Case{50.0f, 2.0f}, Case{200.0f, 0.5f}}) {
        hero_->fireResist = c.fireResist;
        const auto wand = MakeAs<ElementalRangedWeapon>(kFlameWand);
        ASSERT_NE(wand, nullptr);
        const float start = Now();
        std::vector<float> elemental;
        for (int frame = 0; frame < 70; ++frame) {
            Runtime().Step(0.1f);
            // Two shots in one volley are alike.
            RHitObject* first = wand->Shoot(hero_, kStart, kAhead);
            RHitObject* second = wand->Shoot(hero_, kStart, kAhead);
            // Ends the volley. Shoot itself must not restart the cooldown, or the second shot of
            // an elemental volley would come out plain. The call is made after plain volleys too
            // and must leave the cooldown running then; restarting it in each frame would keep the
            // next elemental volley away for good.
            wand->SetLastElementalBulletTime();
            ASSERT_EQ(first->hitObjectType, second->hitObjectType);
            if (first->hitObjectType == kElementalShot) {
                EXPECT_FLOAT_EQ(second->fireDamage, 3.0f);
                elemental.push_back(Now() - start);
            } else {
                EXPECT_EQ(first->hitObjectType, ElementalRangedWeapon::kPlainWandShot);
                EXPECT_FLOAT_EQ(second->fireDamage, 0.0f);
            }
        }
        ASSERT_GE(elemental.size(), 2u) << "resist " << c.fireResist;
        // Shots fall on whole frames, so a volley can come up to one frame of 0.1 s after the
        // cooldown has run out; the rest of the tolerance is for rounding.
        for (std::size_t i = 1; i < elemental.size(); ++i)
            EXPECT_NEAR(elemental[i] - elemental[i - 1], c.interval, 0.1f + 1e-3f)
                << "resist " << c.fireResist;
    }
}

TEST_F(WandTest, PlainShotsByClass) {
    struct Case {
        std::int32_t item;
        std::int32_t plainType;
    };
    // A bow shoots the plain arrow, a weapon of another class keeps its type without its element.
    for (const Case c :
         {Case{kFireBow, ElementalRangedWeapon::kPlainArrow}, Case{kFrostWand, kElementalShot}}) {
        const auto weapon = MakeAs<ElementalRangedWeapon>(c.item);
        ASSERT_NE(weapon, nullptr);
        // A single frame is far short of the 3 s cooldown, so the new weapon's shot is a plain
        // one.
        Runtime().Step(0.1f);
        const RHitObject* h = weapon->Shoot(hero_, kStart, kAhead);
        EXPECT_EQ(h->hitObjectType, c.plainType) << c.item;
        EXPECT_FLOAT_EQ(h->fireDamage + h->iceDamage + h->elecDamage, 0.0f) << c.item;
        // Its copy of the row holds the last shot; the table keeps the element.
        EXPECT_EQ(weapon->data.RHitObjectType, c.plainType);
        // Each of the two rows has just one of these elements, at 3, so the sum fits both cases.
        // It would fall to 0 if Shoot cleared the element in the shared table instead of in the
        // weapon's copy.
        EXPECT_FLOAT_EQ(Ruvan::RDataSaver::RItemDataDic().Get(c.item).FireDmg +
                            Ruvan::RDataSaver::RItemDataDic().Get(c.item).IceDmg,
                        3.0f);
    }
}

TEST_F(WandTest, TitanWandGrowsWithTheCharge) {
    const auto titan = MakeAs<TitanWand>(kTitan);
    ASSERT_NE(titan, nullptr);
    const float n = Ruvan::NumAlgorithm::GetDamage(2.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(titan->GetNormalDamage(), n);
    EXPECT_FLOAT_EQ(titan->CalculateDamage(1.0f), n);
    EXPECT_FLOAT_EQ(titan->preDamageMult, 1.0f);
    // Just past a full charge the factor jumps to 1.4.
    EXPECT_NEAR(titan->CalculateDamage(1.0001f) / n, 0.2f + 0.8f * 1.4f, 1e-3f);

    titan->Fire(hero_, kStart, kAhead, 0.5f);
    const RHitObject* half = RHitObjectManager::BulletList().back();
    EXPECT_FLOAT_EQ(half->attackDamage, 0.6f * n);
    EXPECT_FLOAT_EQ(half->duration, (2.0f - 0.05f) * 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(half->knockback, (3.0f - 1.0f) * 0.5f + 1.0f);
    EXPECT_FLOAT_EQ(half->speed, 10.0f);
    EXPECT_FLOAT_EQ(titan->preDamageMult, 0.0f);

    // Over-charged, in super mode inside an Overload range: the charge alone sets the damage.
    hero_->SetSuperMode(10.0f);
    // Together with super mode this would double an ordinary wand's damage; the expected 80.2 n
    // has no such factor in it.
    Tower().zoneOverload = 1;
    titan->Fire(hero_, kStart, kAhead, 20.0f);
    const RHitObject* full = RHitObjectManager::BulletList().back();
    EXPECT_FLOAT_EQ(full->attackDamage, 80.2f * n);
    EXPECT_FLOAT_EQ(full->knockback, (3.0f - 1.0f) * 5.0f + 1.0f);
}

TEST_F(WandTest, TitanWandIsBiggerAndFasterWithMorePathsButReachesNoFarther) {
    const auto titan = MakeAs<TitanWand>(kTitan);
    Paths(4);  // m = 3 / 15 x 5 + 1 = 2
    titan->Fire(hero_, kStart, kAhead, 1.0f);
    const RHitObject* h = RHitObjectManager::BulletList().back();
    EXPECT_FLOAT_EQ(h->colliderData.radius, 0.6f);
    testing_support::ExpectNear(h->GetTransform()->GetLocalScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(h->speed, 12.0f);
    // Speed times duration is the reach. As the speed rises from 10 to 12 the duration has to
    // shrink from 2 to about 1.67 to keep the reach at 20.
    EXPECT_FLOAT_EQ(h->speed * h->duration, 10.0f * 2.0f);
    // A monster's titan shot keeps its size.
    titan->Fire(Monster({0, 0, 20}, 1.0f), {0, 1.2f, 19}, -kAhead, 1.0f);
    EXPECT_FLOAT_EQ(RHitObjectManager::BulletList().back()->colliderData.radius, 0.3f);
}

// The hero's full volley is 15 bullets with one path and 25 with three. The charge is held at 1
// and the product rounded down, so 25 x 0.5 = 12.5 gives 12 and a very short charge gives none.
// More paths add bullets but do not widen the cone.
TEST_F(WandTest, ChaosWandConeByChargeAndPaths) {
    const auto chaos = MakeAs<ChaosWand>(kChaos);
    ASSERT_NE(chaos, nullptr);
    struct Case {
        const char* what;
        Ruvan::RUnit* shooter;
        int paths;
        float charge;
        std::size_t bullets;
        float halfWidth;
    };
    Ruvan::RUnit* monster = Monster({0, 0, 20}, 1.0f);
    const Case cases[] = {
        {"floor(15 x 0.05) = 0: nothing", hero_, 1, 0.05f, 0, 30.0f},
        {"a full charge, P = 1: 15 over spread 20 + 10", hero_, 1, 1.0f, 15, 30.0f},
        {"an over-charge counts as full", hero_, 1, 3.0f, 15, 30.0f},
        {"P = 3, half a charge: floor(25 x 0.5)", hero_, 3, 0.5f, 12, 30.0f},
        {"a monster: 10 over 10 degrees", monster, 1, 1.0f, 10, 10.0f},
    };
    for (const Case& c : cases) {
        Paths(c.paths);
        const std::size_t before = LiveCount();
        chaos->Fire(c.shooter, kStart, c.shooter->GetTransform().GetForward(), c.charge);
        const std::vector<RHitObject*> made = MadeSince(before);
        ASSERT_EQ(made.size(), c.bullets) << c.what;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const RHitObject& h = *made[i];
            // The bullet's place in the volley, from 1 / n up to 1, which needs the list in order
            // of creation. The cone opens with it: of 15 bullets the first stays within 2 degrees
            // at a top speed of about 14.7, the last within 30 degrees at 10 at most.
            const float g = static_cast<float>(i + 1) / static_cast<float>(made.size());
            const Vector3 ahead = c.shooter->GetTransform().GetForward();
            EXPECT_LE(engine::Angle(Vector3(h.dir.x, 0, h.dir.z), ahead), c.halfWidth * g + 1e-3f) << c.what;
            EXPECT_GE(h.dir.y, 0.0f) << c.what;
            EXPECT_LE(h.dir.y, std::sin(glm::radians(10.0f)) + 1e-4f) << c.what;
            EXPECT_GE(h.speed, 5.0f - 1e-4f) << c.what;
            EXPECT_LE(h.speed, 10.0f + 5.0f * (1.0f - g) + 1e-4f) << c.what;
            // No resistance, no element.
            EXPECT_EQ(h.hitObjectType, ChaosWand::kPlainBullet) << c.what;
        }
    }
}

// Each resistance counts for at most 30 percent, so 30, 45 and 100 all give 0.3 and a tenth stays
// plain. The tolerances are a little over three standard deviations for 600 independent draws;
// fewer volleys would need wider ones.
TEST_F(WandTest, ChaosBulletElementsFollowTheHerosResistancesUpTo30Percent) {
    const auto chaos = MakeAs<ChaosWand>(kChaos);
    hero_->fireResist = 30.0f;
    hero_->iceResist = 45.0f;
    hero_->elecResist = 100.0f;
    std::map<std::int32_t, int> counts;
    int total = 0;
    for (int volley = 0; volley < 40; ++volley) {
        const std::size_t before = LiveCount();
        chaos->Fire(hero_, kStart, kAhead, 1.0f);
        for (const RHitObject* h : MadeSince(before)) {
            ++counts[h->hitObjectType];
            ++total;
            // Each bullet carries its own element only.
            const float expected[] = {h->hitObjectType == ChaosWand::kFireBullet ? 2.0f : 0.0f,
                                      h->hitObjectType == ChaosWand::kIceBullet ? 2.0f : 0.0f,
                                      h->hitObjectType == ChaosWand::kElecBullet ? 2.0f : 0.0f};
            EXPECT_FLOAT_EQ(h->fireDamage, expected[0]);
            EXPECT_FLOAT_EQ(h->iceDamage, expected[1]);
            EXPECT_FLOAT_EQ(h->elecDamage, expected[2]);
        }
    }
    ASSERT_EQ(total, 600);
    for (const std::int32_t type : {ChaosWand::kFireBullet, ChaosWand::kIceBullet, ChaosWand::kElecBullet})
        EXPECT_NEAR(counts[type] / 600.0, 0.3, 0.06) << type;
    EXPECT_NEAR(counts[ChaosWand::kPlainBullet] / 600.0, 0.1, 0.04);
}

TEST_F(WandTest, BubbleGrowsWithPathsAndTheShootersWalk) {
    const auto bubbles = MakeAs<Ruvan::BubblesWand>(kBubbles);
    ASSERT_NE(bubbles, nullptr);
    Paths(16);
    bubbles->Fire(hero_, kStart, kAhead);
    const RHitObject* big = RHitObjectManager::BulletList().back();
    EXPECT_FLOAT_EQ(big->colliderData.radius, 0.3f * 5.0f);
    testing_support::ExpectNear(big->GetTransform()->GetLocalScale(), {5, 5, 5});
    EXPECT_FLOAT_EQ(big->knockback, 1.0f + 15.0f);
    EXPECT_LE(Yaw(*big), 10.0f + 20.0f + 1e-3f);
    EXPECT_FLOAT_EQ(big->dir.y, 0.0f);

    // Walking along the shot throws it harder; walking away does nothing.
    Paths(1);
    hero_->spread = 0.0f;
    // A row without spread, and the hero's own spread at 0, make the bubble fly exactly along
    // kAhead, so that the whole walk of 1 counts: speed 10 to 12, knockback 1 to 4, damage + 1.
    // The row has to be in the table before the weapon is made, because the weapon works on its
    // own copy.
    PutItems({Item(kBubbles, 1, 10, kShotType)});
    const auto straight = MakeAs<Ruvan::BubblesWand>(kBubbles);
    hero_->SetVelocity(kAhead);
    straight->Fire(hero_, kStart, kAhead);
    const RHitObject* pushed = RHitObjectManager::BulletList().back();
    EXPECT_FLOAT_EQ(pushed->speed, 12.0f);
    EXPECT_FLOAT_EQ(pushed->knockback, 4.0f);
    EXPECT_FLOAT_EQ(pushed->attackDamage, Ruvan::NumAlgorithm::GetDamage(0, 0, 1) + 1.0f);
    hero_->SetVelocity(-kAhead);
    straight->Fire(hero_, kStart, kAhead);
    EXPECT_FLOAT_EQ(RHitObjectManager::BulletList().back()->speed, 10.0f);
    // A monster's bubble stays normal size.
    straight->Fire(Monster({0, 0, 20}, 1.0f), {0, 1.2f, 19}, -kAhead);
    EXPECT_FLOAT_EQ(RHitObjectManager::BulletList().back()->colliderData.radius, 0.3f);
}

// One shot for each path, spread wider the more there are, up to the full s of 35 degrees: two
// shots give 2 / 5 x 35 = 14, and seven would give 49 and are held at 35.
TEST_F(WandTest, FireworksFanOneShotPerPath) {
    const auto fireworks = MakeAs<Ruvan::FireworksWand>(kFireworks);
    ASSERT_NE(fireworks, nullptr);
    struct Case {
        const char* what;
        int paths;
        std::size_t shots;
        float halfWidth;
    };
    // w = min(n / 5 x s, s) with s = 15 + the hero's spread 20.
    for (const Case& c : {Case{"P = 2", 2, 2, 14.0f}, Case{"P = 7", 7, 7, 35.0f}}) {
        Paths(c.paths);
        const std::size_t before = LiveCount();
        fireworks->Fire(hero_, kStart, kAhead);
        const std::vector<RHitObject*> made = MadeSince(before);
        ASSERT_EQ(made.size(), c.shots) << c.what;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const float g = static_cast<float>(i + 1) / static_cast<float>(made.size());
            EXPECT_LE(Yaw(*made[i]), c.halfWidth * g + 1e-3f) << c.what;
            EXPECT_GE(made[i]->dir.y, 0.0f) << c.what;
        }
    }
    const std::size_t before = LiveCount();
    fireworks->Fire(Monster({0, 0, 20}, 1.0f), {0, 1.2f, 19}, -kAhead);
    EXPECT_EQ(MadeSince(before).size(), 1u);
}

// Three paths give 3 + 1 = 4 parts. The monster fires while the hero's three paths are still set,
// yet gets 2, as a shooter with one path would.
TEST_F(WandTest, SplinterShotSplitsIntoOneMoreThanThePaths) {
    const auto splinter = MakeAs<Ruvan::SplinterWand>(kSplinter);
    ASSERT_NE(splinter, nullptr);
    Paths(3);
    splinter->Fire(hero_, kStart, kAhead);
    EXPECT_EQ(RHitObjectManager::BulletList().back()->colliderData.subItemCount, 4);
    splinter->Fire(Monster({0, 0, 20}, 1.0f), {0, 1.2f, 19}, -kAhead);
    EXPECT_EQ(RHitObjectManager::BulletList().back()->colliderData.subItemCount, 2);
}

}  // namespace
