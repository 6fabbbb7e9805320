#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/text/Localization.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/tower/StoneTower.h"
#include "screens/results/UILosePop.h"
#include "tests/units/battle/BattleFixture.h"

namespace unit_test {
namespace {

using Ruvan::RUIManager;
using Ruvan::StoneTower;
using UI = Ruvan::RUIManager::UINameEnum;

// The tower in a run the unit manager set up, with the battle loop stepping it.
class StoneTowerBattleTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
    }
    static int LivingGuards() {
        int n = 0;
        for (const auto& ref : Manager::FriendList())
            if (ref.Get() != nullptr && ref->RUnitType == StoneTower::kGuardType && !ref->unitState.isDead)
                ++n;
        return n;
    }
};

// Its tree shoots at a foe in its sight, once its attack interval has passed.
TEST_F(StoneTowerBattleTest, ItsTreeShootsAtAFoeInSight) {
    Ruvan::RHitObjectManager::Instance();  // the game scene makes it; the shots fly in its step
    EnterBattle();
    Ruvan::RNPC* foe = Make(Clan::Enemy, kKuchi, {1, 0, 9});
    ASSERT_NE(foe, nullptr);
    foe->SetMaxHP(1000.0f);  // the hero shoots at it too
    foe->SetHP(1000.0f);
    std::set<std::int64_t> shots;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (const Ruvan::RHitObject* h : Ruvan::RHitObjectManager::BulletList())
            if (h->ownerUID == Tower()->ID && h->hitObjectType == Tower()->weapon->data.RHitObjectType)
                shots.insert(h->ID);
    }
    EXPECT_GE(shots.size(), 1u);
}

// A killing blow on the tower: the fall, the killer's type, and the run lost 3 s later with the
// tower's reason.
TEST_F(StoneTowerBattleTest, ItsFallLosesTheRun) {
    EnterBattle();
    StoneTower* tower = Tower();
    ASSERT_NE(tower, nullptr);
    ProbeUnit* killer = Probe(Clan::Enemy, "K");
    Ruvan::RHitObject blow = Hit(tower->GetHP() + 1.0f, MoveType::Melee);
    blow.ownerUID = killer->ID;
    tower->BeCollide(&blow, nullptr);
    EXPECT_EQ(Manager::KillerUnitType(), kProbe);
    Frames(1);
    EXPECT_EQ(Manager::StoneTower().Get(), nullptr) << "the fallen tower left play";
    Frames(140);
    EXPECT_FALSE(Manager::isGameOverPoped());
    Frames(20);
    EXPECT_TRUE(Manager::isGameOverPoped());
    EXPECT_EQ(RUIManager::GetUI<Ruvan::UILosePop>(UI::UILosePop)->GetFailText(),
              engine::Localization::GetTranslation(Manager::kFailStoneStolen));
}

// The recall rune bought in the store brings its two guards when the next wave starts, and a
// cleared wave tops them up again; the Reset rune heals the hero after a cleared wave.
TEST_F(StoneTowerBattleTest, RunesAtAWavesStartAndEnd) {
    Hero()->ObtainAnItem(30075, false, false);
    Hero()->ObtainAnItem(30068, false, false);
    EXPECT_EQ(LivingGuards(), 0);
    Manager::StartNextWave();
    EXPECT_EQ(LivingGuards(), 2);
    EXPECT_TRUE(Manager::WaitList().empty());

    EnterBattle(1, 3);
    Manager::DestroyAllNPC(false);
    for (const auto& ref : Manager::FriendList())
        if (ref.Get() != nullptr && ref->RUnitType == StoneTower::kGuardType) ref->unitState.isDead = true;
    Hero()->SetHP(5.0f);
    Manager::Instance()->Update();
    EXPECT_FALSE(Manager::isInBattle()) << "the wave was cleared";
    EXPECT_EQ(LivingGuards(), 2);
    EXPECT_FLOAT_EQ(Hero()->GetHP(), 6.0f);
}

}  // namespace
}  // namespace unit_test
