#include <cmath>

#include "engine/core/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/status/RGameManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/results/UILosePop.h"
#include "tests/units/battle/BattleFixture.h"

namespace unit_test {
namespace {

using Ruvan::RUIManager;
using UI = Ruvan::RUIManager::UINameEnum;

class BattleLoopTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
    }
    // One frame's per-frame step, as the engine calls it.
    static void UnitManagerStep() { Manager::Instance()->Update(); }
};

// One frame: physics steps first (enemies, player's side), then the per-frame step: the flagged
// unit leaves before any update, enemies by index (the one made during E1's update is updated in
// the same frame), the dead one gets its dead update, then the player's side.
TEST_F(BattleLoopTest, FrameOrderAndUnitsMadeDuringTheLoop) {
    EnterBattle();
    ProbeUnit* e1 = Probe(Clan::Enemy, "E1");
    ProbeUnit* e2 = Probe(Clan::Enemy, "E2");
    ProbeUnit* gone = Probe(Clan::Enemy, "Gone");
    Probe(Clan::Player, "F1");
    ASSERT_NE(e1, nullptr);
    e2->unitState.isDead = true;
    e1->onNextUpdate = [this] { Probe(Clan::Enemy, "E3"); };
    gone->MarkDespawn();
    ProbeLog().clear();
    Frames(1);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"E1 fixed", "E2 fixed", "Gone fixed", "F1 fixed",
                                                    "E1 update", "E2 dead", "E3 update", "F1 update"}));
    ProbeLog().clear();
    Frames(1);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"E1 fixed", "E2 fixed", "E3 fixed", "F1 fixed",
                                                    "E1 update", "E2 dead", "E3 update", "F1 update"}));
}

// The boss bar sums the living bosses only; without one an active bar hides.
TEST_F(BattleLoopTest, BossBarSumsLivingBosses) {
    Ruvan::UIGamingMessageBar* bar = Ruvan::UIGamingMessageBar::Instance();
    ASSERT_NE(bar, nullptr);
    ProbeUnit* boss = Probe(Clan::Enemy, "B", kBossProbe);
    Probe(Clan::Enemy, "B2", kBossProbe)->SetHP(20.0f);
    Probe(Clan::Enemy, "E", kProbe);
    Frames(1);
    EXPECT_TRUE(bar->IsBossBarActive());
    EXPECT_FLOAT_EQ(bar->GetBossBarValue(), 70.0f);
    EXPECT_FLOAT_EQ(bar->GetBossBarMax(), 100.0f);
    boss->unitState.isDead = true;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->GetBossBarMax(), 50.0f);
    Manager::DestroyAllNPC(false);
    Frames(1);
    EXPECT_FALSE(bar->IsBossBarActive());
    // The same step refreshes the run timer once it is shown.
    bar->SetTimerActive(true);
    bar->_timerText->SetText("");
    Frames(1);
    EXPECT_FALSE(bar->_timerText->GetText().empty());
}

// A wave is cleared only with no enemy scheduled, none in the list (dead bodies count) and every
// drop done; only in Gaming.
TEST_F(BattleLoopTest, WaveClearConditions) {
    struct Case {
        const char* name;
        int scheduled;
        bool deadBody;
        bool dropPending;
        Ruvan::GameStatusEnum status;
        bool cleared;
    };
    const Case cases[] = {
        {"all done", 0, false, false, Ruvan::GameStatusEnum::Gaming, true},
        {"an enemy scheduled", 1, false, false, Ruvan::GameStatusEnum::Gaming, false},
        {"a dead body", 0, true, false, Ruvan::GameStatusEnum::Gaming, false},
        {"coins still dropping", 0, false, true, Ruvan::GameStatusEnum::Gaming, false},
        {"in the store", 0, false, false, Ruvan::GameStatusEnum::Store, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::DestroyAllNPC(false);
        Manager::DestroyPortals(false);
        Ruvan::DropItemManager::DestroyAllDropItems();
        EnterBattle();
        Ruvan::RGameManager::SetCurrStatus(c.status);
        Manager::_numEnemiesToSpawn() = c.scheduled;
        if (c.deadBody) Probe(Clan::Enemy, "Body")->unitState.isDead = true;
        if (c.dropPending) Ruvan::DropItemManager::DropCoins(Vector3(0), 10, false);
        UnitManagerStep();
        EXPECT_EQ(!Manager::isInBattle(), c.cleared);
        EXPECT_EQ(Manager::IsPortalOpen(), c.cleared);
    }
}

// A cleared wave with waves left shows the next-wave button and the break tutorial's event is done.
TEST_F(BattleLoopTest, ClearedWaveWithWavesLeft) {
    EnterBattle(1, 3);
    UnitManagerStep();
    EXPECT_TRUE(Ruvan::UIGamingPage::Instance()->IsNewWaveButtonShown());
    EXPECT_TRUE(gameEvents_->IsDone(Manager::kTutorialBreakTime));
    EXPECT_FALSE(gameEvents_->IsDone(20000));
    EXPECT_EQ(CountEvents("BEAT_GAME"), 0);
}

// The last wave of level 4: the level's and the game's events; on the first pass one more beaten
// game counted, on the second pass not; the pop-up opens on both (and pauses game time until the
// player goes on).
TEST_F(BattleLoopTest, LastWaveOfTheLastLevel) {
    for (const int pass : {0, 1}) {
        SCOPED_TRACE(pass);
        RUIManager::CloseUI(UI::UIBeatGamePop);
        Manager::ResumeTime();
        Manager::DestroyPortals(false);
        Manager::NewGamePlusCount() = pass;
        Manager::ThisLevelNum() = 4;
        EnterBattle(2, 2);
        UnitManagerStep();
        EXPECT_TRUE(gameEvents_->IsDone(20003));
        EXPECT_TRUE(gameEvents_->IsDone(Manager::kEventBeatGame));
        EXPECT_EQ(engine::Preferences::GetInt("BeatGameCount", -1), 1);
        EXPECT_TRUE(IsShown(UI::UIBeatGamePop));
        EXPECT_EQ(CountEvents("BEAT_GAME"), pass + 1);
    }
    EXPECT_EQ(Manager::GetRawFlowLevel(), 1);  // a first-pass victory at 0
    const engine::AnalyticsEvent& last = events_->events.back();
    EXPECT_EQ(last.properties.front(), (engine::Analytics::Property{"NGP", 1}));
    EXPECT_EQ(last.properties.size(), 6u);
}

// The tower's loss 3 s of game time after its fall, even with the hero alive; that frame ends
// there: no player-side unit, hero or wave is updated.
TEST_F(BattleLoopTest, TowerLossEndsTheFrame) {
    EnterBattle();
    Tower()->unitState.isDead = true;
    Probe(Clan::Enemy, "E");
    Probe(Clan::Player, "F");
    Frames(149);
    EXPECT_FALSE(Manager::isGameOverPoped());
    Hero()->SetSuperMode(0.01f);
    Manager::DestroyAllNPC(false);
    Manager::_stoneTowerDieDelayTimer() = 0.01f;
    ProbeLog().clear();
    Frames(1);
    EXPECT_TRUE(Manager::isGameOverPoped());
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"F fixed"});
    EXPECT_TRUE(Hero()->IsSuper());            // the hero was not updated
    EXPECT_TRUE(Manager::_portals().empty());  // nor the wave
    EXPECT_TRUE(IsShown(UI::UILosePop));
    EXPECT_EQ(RUIManager::GetUI<Ruvan::UILosePop>(UI::UILosePop)->GetFailText(),
              engine::Localization::GetTranslation(Manager::kFailStoneStolen));
    EXPECT_TRUE(Manager::IsTimePaused());
    ASSERT_EQ(EventNames(), std::vector<std::string>{"FAIL_GAME"});
    EXPECT_EQ(events_->events[0].properties.front(), (engine::Analytics::Property{"FAIL_TYPE", 2}));
    EXPECT_EQ(events_->events[0].properties.size(), 9u);
}

// Tower and hero lost together: one lose screen, one event, also after time runs again.
TEST_F(BattleLoopTest, OneLoseScreenForTwoLosses) {
    EnterBattle();
    Tower()->unitState.isDead = true;
    Manager::_stoneTowerDieDelayTimer() = 0.01f;
    Hero()->unitState.isDead = true;
    Manager::_playerDieDelayTimer() = 1.99f;
    Frames(1);
    Manager::ResumeTime();
    Frames(200);
    EXPECT_EQ(OnStack(UI::UILosePop), 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"FAIL_GAME"});
    EXPECT_EQ(Manager::GetRawFlowLevel(), -1);
}

// A resurrection just after 2 s of death (its rising plays with game time paused); a later death
// waits its own 2 s; with no item left the run is lost with the hero's reason.
TEST_F(BattleLoopTest, ResurrectionAndTheHerosLoss) {
    EnterBattle();
    Probe(Clan::Enemy, "E");
    Ruvan::RPlayer::PassiveItemList() = {Ruvan::RPlayer::kResurrectionItem,
                                         Ruvan::RPlayer::kResurrectionItem};
    for (int death = 0; death < 2; ++death) {
        SCOPED_TRACE(death);
        Hero()->unitState.isDead = true;
        Frames(99);  // 1.98 s
        EXPECT_TRUE(Hero()->unitState.isDead);
        Frames(2);
        EXPECT_TRUE(Manager::IsTimePaused());
        Frames(60);  // the rising, on unscaled time
        EXPECT_FALSE(Manager::IsTimePaused());
        EXPECT_FALSE(Hero()->unitState.isDead);
        EXPECT_FLOAT_EQ(Manager::_playerDieDelayTimer(), 0.0f);
        Frames(25);
    }
    EXPECT_TRUE(Ruvan::RPlayer::PassiveItemList().empty());
    Hero()->unitState.isDead = true;
    Frames(99);
    EXPECT_FALSE(Manager::isGameOverPoped());
    Frames(3);
    EXPECT_TRUE(Manager::isGameOverPoped());
    EXPECT_EQ(RUIManager::GetUI<Ruvan::UILosePop>(UI::UILosePop)->GetFailText(),
              engine::Localization::GetTranslation(Manager::kFailHitDown));
    ASSERT_EQ(EventNames(), std::vector<std::string>{"FAIL_GAME"});
    EXPECT_EQ(events_->events[0].properties.front(), (engine::Analytics::Property{"FAIL_TYPE", 1}));
}

// The thief: 1 in 100 at 40 pickups, 2 in 100 at 160; rolled only when the count changes, at most
// once a wave, never again once beaten in the level.
TEST_F(BattleLoopTest, ThiefOdds) {
    EnterBattle();
    Probe(Clan::Enemy, "E");
    for (const auto& [pickups, expected] : {std::pair{40, 100}, std::pair{160, 200}}) {
        SCOPED_TRACE(pickups);
        Ruvan::DropItemManager::PickableItems() = pickups;
        int shown = 0;
        for (int trial = 0; trial < 10000; ++trial) {
            Manager::LastKubiCheckFlag() = 0;
            Manager::IsKubiShowedInWave() = false;
            UnitManagerStep();
            shown += Manager::IsKubiShowedInWave() ? 1 : 0;
        }
        EXPECT_NEAR(shown, expected, expected * 0.35);
    }
    Manager::DestroyAllNPC(false);
    Probe(Clan::Enemy, "E");
    Manager::IsKubiShowedInWave() = true;
    Manager::LastKubiCheckFlag() = 0;
    Ruvan::DropItemManager::PickableItems() = 41;
    UnitManagerStep();
    EXPECT_EQ(Manager::LastKubiCheckFlag(), 0);  // shown in this wave: no roll
    Manager::IsKubiShowedInWave() = false;
    Manager::IsKubiBeatInLevel() = true;
    UnitManagerStep();
    EXPECT_EQ(Manager::LastKubiCheckFlag(), 0);  // beaten in this level: no roll
    Manager::IsKubiBeatInLevel() = false;
    // A certain roll schedules the thief once.
    Ruvan::DropItemManager::PickableItems() = 4000000;
    UnitManagerStep();
    EXPECT_TRUE(Manager::IsKubiShowedInWave());
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 1);
    Ruvan::DropItemManager::PickableItems() = 4000001;
    UnitManagerStep();
    EXPECT_EQ(Manager::_numEnemiesToSpawn(), 1);
    Frames(6);
    ASSERT_EQ(Manager::EnemyList().size(), 2u);
    EXPECT_EQ(Manager::EnemyList().back()->RUnitType, Manager::kKubiType);
    EXPECT_TRUE(Manager::EnemyCreateTimers().empty());
}

// Enemies that come while portals are open (a late spawn after the clearing) close them and put
// the loop back into battle.
TEST_F(BattleLoopTest, EnemiesClosePortals) {
    EnterBattle();
    UnitManagerStep();
    ASSERT_FALSE(Manager::isInBattle());
    const std::size_t open = Manager::_portals().size();
    ASSERT_GE(open, 1u);
    UnitManagerStep();
    EXPECT_EQ(Manager::_portals().size(), open);
    Probe(Clan::Enemy, "Late");
    UnitManagerStep();
    EXPECT_TRUE(Manager::isInBattle());
    EXPECT_TRUE(Manager::_portals().empty());
}

// Paused, the per-frame step does nothing: no sweep, no death timer, no slow-motion countdown.
// Slow motion sets the physics step with the scale; its countdown goes on after a resume.
TEST_F(BattleLoopTest, PauseAndSlowMotion) {
    ProbeUnit* gone = Probe(Clan::Enemy, "Gone");
    gone->MarkDespawn();
    Hero()->unitState.isDead = true;
    Manager::SetTimeScaleWithTime(0.05f, 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.001f);
    Manager::PauseTime();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.001f);
    Frames(10);
    EXPECT_EQ(Manager::EnemyList().size(), 1u);
    EXPECT_FLOAT_EQ(Manager::_playerDieDelayTimer(), 0.0f);
    EXPECT_FLOAT_EQ(Manager::_timeScaleTimer(), 0.1f);
    Manager::ResumeTime();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.001f);
    // A frame at scale 1 with the slow step: more steps, no game time lost.
    const double before = Runtime().GetClock().fixedTime;
    Frames(1);
    EXPECT_NEAR(Runtime().GetClock().fixedTime - before, kDt, 1e-4);
    EXPECT_TRUE(Manager::EnemyList().empty());
    EXPECT_NEAR(Manager::_timeScaleTimer(), 0.08f, 1e-5);
    Frames(5);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Manager::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
}

}  // namespace
}  // namespace unit_test
