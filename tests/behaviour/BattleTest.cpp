// A headless battle of the content's monsters on their standard tree: from the far edge they walk
// to the stone tower and attack it, and turn to the hero once it comes within their sight.

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace behaviour_test
