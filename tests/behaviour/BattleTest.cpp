// A headless battle of the content's monsters on their standard tree: from the far edge they walk
// to the stone tower and attack it, and turn to the hero once it comes within their sight.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/tower/StoneTower.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

class BattleTest : public BehaviourFixture {
  protected:
    // One frame of the battle: the engine's (trees, clips, physics), then each unit's own steps.
    void BattleFrame() {
        Runtime().Step(kFrame);
        for (Ruvan::RNPC* unit : monsters_) {
            unit->RUnitUpdate();
            unit->RUnitFixedUpdate();
        }
    }
    static Vector3 At(const Ruvan::RUnit& unit) { return unit.GetTransform().GetPosition(); }

    std::vector<Ruvan::RNPC*> monsters_;
};

TEST_F(BattleTest, MonstersMarchOnTheTowerAttackItAndTurnToTheHeroInSight) {
    Ruvan::RUnit* hero = Hero({0, 0, -40});
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    for (float x : {-3.0f, 3.0f})
        monsters_.push_back(Kuchi({x, 0, 35}));

    // Marching: walking, not alerted, straight for the tower.
    for (int i = 0; i < 50; ++i)
        BattleFrame();
    for (Ruvan::RNPC* unit : monsters_) {
        EXPECT_LT(At(*unit).z, 35.0f);
        EXPECT_EQ(unit->unitState.moveType, MoveType::Marching);
        EXPECT_TRUE(Plays(*unit, unit->animWalk));
        EXPECT_FALSE(unit->GetIsAlert());
    }

    // At the tower: surprised once, then attacking it.
    float lastAttack[2] = {0.0f, 0.0f};
    for (int i = 0; i < 1000; ++i)
        BattleFrame();
    for (std::size_t k = 0; k < monsters_.size(); ++k) {
        Ruvan::RNPC* unit = monsters_[k];
        SCOPED_TRACE(k);
        EXPECT_LT(glm::distance(At(*unit), At(*tower)), 1.0f + 0.45f + 1.3f);
        EXPECT_EQ(unit->GetTarget(), tower);
        EXPECT_TRUE(unit->surprised);
        EXPECT_GT(unit->GetLastAttacktime(), 0.0f);
        lastAttack[k] = unit->GetLastAttacktime();
    }
    EXPECT_FALSE(Ruvan::RHitObjectManager::BulletList().empty());
    for (int i = 0; i < 100; ++i)
        BattleFrame();
    for (std::size_t k = 0; k < monsters_.size(); ++k)
        EXPECT_GT(monsters_[k]->GetLastAttacktime(), lastAttack[k]);

    // The hero comes within sight of the monster on the left.
    hero->GetTransform().SetPosition({-4, 0, 13});
    for (int i = 0; i < 30; ++i)
        BattleFrame();
    Ruvan::RNPC* left = At(*monsters_[0]).x < At(*monsters_[1]).x ? monsters_[0] : monsters_[1];
    EXPECT_EQ(left->GetTarget(), hero);
    EXPECT_EQ(left->unitState.moveType, MoveType::Pursuit);
    const Vector3 toHero = glm::normalize(At(*hero) - At(*left));
    EXPECT_GT(glm::dot(left->GetTransform().GetForward(), toHero), 0.9f);
}

// The first level's flying, hopping and leaping monsters on their own trees come at the hero and
// strike with their own weapons.
TEST_F(BattleTest, FliersHoppersAndLeapersComeAtTheHeroAndStrike) {
    Hero({0, 0, 12});
    Manager::CreateStoneTower();
    struct Monster {
        int type;
        int shot;
        float x;
    };
    const Monster kinds[] = {{300, 25030, -4}, {320, 25035, -1.5f}, {330, 25036, 1.5f}, {400, 25039, 4}};
    for (const Monster& m : kinds)
        monsters_.push_back(Make(Clan::Enemy, m.type, {m.x, 0, 30}));
    std::set<int> made;
    bool flew = false;
    for (int i = 0; i < 1500; ++i) {
        BattleFrame();
        flew = flew || At(*monsters_[0]).y > 1.0f;
        for (const Ruvan::RHitObject* h : Ruvan::RHitObjectManager::BulletList())
            if (h != nullptr) made.insert(h->hitObjectType);
    }
    EXPECT_TRUE(flew) << "the octobit flies";
    for (std::size_t k = 0; k < monsters_.size(); ++k) {
        SCOPED_TRACE(kinds[k].type);
        EXPECT_LT(At(*monsters_[k]).z, 25.0f) << "it came down the arena";
        EXPECT_TRUE(made.contains(kinds[k].shot)) << "it struck with its weapon";
        EXPECT_FALSE(monsters_[k]->unitState.isDead);
    }
}

// A crowd of Kuchis on the standard tree, the hero before them: they notice the hero row after
// row, step around each other and the front ones strike. Where each one stands and what it is
// doing after 100 and 300 frames pins the trees' and the steering's decisions and their order.
TEST_F(BattleTest, ACrowdOnTheStandardTreeKeepsItsCourse) {
    struct Pinned {
        float x;
        float z;
        int moveType;
        int walking;
        int alert;
        int surprised;
        int detour;
        // 1 the hero, 2 the tower, 0 none.
        int target;
    };
    const Pinned after100[] = {
        {-2.0523f, 16.5312f, 1, 1, 1, 1, 0, 1}, {-0.6386f, 16.4995f, 1, 0, 1, 1, 0, 1},
        {0.6386f, 16.4995f, 1, 0, 1, 1, 0, 1},  {2.0522f, 16.5310f, 1, 1, 1, 1, 0, 1},
        {-2.4015f, 18.1546f, 1, 1, 1, 1, 1, 1}, {-0.4281f, 17.7839f, 1, 1, 1, 1, 1, 1},
        {0.4316f, 17.7773f, 1, 1, 1, 1, 1, 1},  {2.3979f, 18.1542f, 1, 1, 1, 1, 1, 1},
        {-2.1347f, 20.4110f, 1, 1, 1, 1, 0, 1}, {0.1541f, 20.7186f, 1, 1, 1, 1, 1, 1},
        {1.8606f, 20.4519f, 1, 1, 1, 1, 1, 1},  {2.8057f, 20.5253f, 1, 1, 1, 1, 1, 1},
    };
    const Pinned after300[] = {
        {-1.1293f, 13.7312f, 1, 0, 1, 1, 0, 1}, {-0.7051f, 14.5250f, 1, 0, 1, 1, 0, 1},
        {0.9331f, 14.6742f, 1, 0, 1, 1, 0, 1},  {1.6147f, 15.3219f, 1, 0, 1, 1, 1, 1},
        {-1.6693f, 14.7022f, 1, 0, 1, 1, 1, 1}, {-1.0586f, 15.3653f, 1, 0, 1, 1, 0, 1},
        {-0.2735f, 15.8047f, 1, 0, 1, 1, 0, 1}, {0.6617f, 15.5320f, 1, 0, 1, 1, 0, 1},
        {-1.1193f, 16.2634f, 1, 0, 1, 1, 0, 1}, {0.5821f, 16.7941f, 1, 1, 1, 1, 1, 1},
        {-0.3139f, 16.7038f, 1, 0, 1, 1, 1, 1}, {1.2701f, 16.2043f, 1, 1, 1, 1, 1, 1},
    };
    Ruvan::RUnit* hero = Hero({0, 0, 15});
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    for (float z : {22.0f, 23.0f, 24.0f})
        for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
            monsters_.push_back(Kuchi({x, 0, z}));
    const auto check = [&](const Pinned(&pinned)[12], int frames) {
        SCOPED_TRACE(frames);
        for (std::size_t k = 0; k < monsters_.size(); ++k) {
            SCOPED_TRACE(k);
            const Ruvan::RNPC& m = *monsters_[k];
            const Pinned& p = pinned[k];
            EXPECT_NEAR(At(m).x, p.x, 1e-3f);
            EXPECT_NEAR(At(m).z, p.z, 1e-3f);
            EXPECT_EQ(static_cast<int>(m.unitState.moveType), p.moveType);
            EXPECT_EQ(m.unitState.isInWalking, p.walking != 0);
            EXPECT_EQ(m.GetIsAlert(), p.alert != 0);
            EXPECT_EQ(m.surprised, p.surprised != 0);
            EXPECT_EQ(m.avoidTimer > 0.0f, p.detour != 0);
            EXPECT_EQ(m.GetTarget(), p.target == 1 ? hero : (p.target == 2 ? tower : nullptr));
        }
    };
    for (int i = 0; i < 100; ++i)
        BattleFrame();
    check(after100, 100);
    for (int i = 0; i < 200; ++i)
        BattleFrame();
    check(after300, 300);
}

}  // namespace
}  // namespace behaviour_test
