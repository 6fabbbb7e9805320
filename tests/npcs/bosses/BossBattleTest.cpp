// The huge bird in a headless battle: the boss bar through the battle loop, the night level's last
// wave with its boss in each pass, and each of the bird's attacks striking the hero, also when the
// bird dies during it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "framework/status/RGameManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "npcs/bosses/HugeBurbird.h"
#include "npcs/bosses/HugeBurbirdElite.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "tests/units/battle/BattleFixture.h"

namespace unit_test {
namespace {

using Ruvan::HugeBurbird;
using Scene = Ruvan::RUnitManager::SceneAttributeEnum;

// The plain bird's unit type. The next number up is the elite's, which the cases below write as
// kBird + 1.
constexpr int kBird = 1060;

// A running battle with the helpers the bird's cases share: finding units, putting a single attack
// on the bird and waiting for the hero to be hurt. Frames counts frames here, each kDt seconds
// long.
class BossBattleTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
        // A player who has seen every tutorial: a guide's pause would hold the attacks.
        for (int tutorial = 10000; tutorial <= 10013; ++tutorial)
            gameEvents_->SetDone(tutorial);
        // The hit objects move and strike in the game's frame.
        Ruvan::RHitObjectManager::Instance();
    }
    // Null when the unit could not be made or carries no bird component. The elite is returned
    // through the same base type, so callers can handle both alike.
    static HugeBurbird* Bird(int type, Vector3 at) {
        engine::SceneObject* go = Manager::CreateNPC(Clan::Enemy, type, at);
        return go != nullptr ? go->GetComponent<HugeBurbird>() : nullptr;
    }
    // Returns plain pointers copied out of the list, leaving out empty references and units that
    // are not NPCs. They should be used at once, not kept over frames in which units may leave.
    static std::vector<Ruvan::RNPC*> Enemies() {
        std::vector<Ruvan::RNPC*> found;
        for (const auto& ref : Manager::EnemyList())
            if (auto* npc = dynamic_cast<Ruvan::RNPC*>(ref.Get()); npc != nullptr) found.push_back(npc);
        return found;
    }
    // The bird runs `task` once and then waits.
    static void RunOnce(HugeBurbird& bird, const std::string& task) {
        // The sequence runs the action first. The repeater behind it keeps the tree occupied with
        // a harmless condition, so the action does not start a second time and spoil what is being
        // measured.
        const std::string text =
            R"({"root": {"type": "Sequencer", "children": [{"type": "Action", "task": ")" + task +
            R"("}, {"type": "Repeater", "times": 0, "child": {"type": "Condition", "task": "CheckIsOutsideMap"}}]}})";
        const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("Once" + task, text);
        // An assertion in a helper leaves only the helper. The calling case goes on, with the
        // failure recorded.
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(bird.GetObject().GetComponent<engine::BehaviourTreeOwner>()->SwitchTree(tree));
    }
    // Frames until the hero has lost health, at most `seconds`; whether it did.
    bool HeroHitWithin(float seconds) {
        // Health is compared with its value at the call, so earlier damage does not count. The
        // wait ends on the first frame with a loss.
        const float start = Hero()->GetHP();
        for (float t = 0.0f; t < seconds; t += kDt) {
            Frames(1);
            if (Hero()->GetHP() < start) return true;
        }
        return false;
    }
    void BringNightBossWave() {
        Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Gaming);
        Manager::ThisScene() = Scene::Night;
        Manager::ThisLevelNum() = 1;
        Manager::ThisWaveNum() = 5;
        Manager::BringWave();
        // With five waves in the level, the fifth one just brought is the last.
        Manager::NumWavesInLevel() = 5;
    }
};

TEST_F(BossBattleTest, TheBossBarSumsTheHealthOfBothBirds) {
    EnterBattle();
    HugeBurbird* bird = Bird(kBird, {-4, 0, 20});
    HugeBurbird* elite = Bird(kBird + 1, {4, 0, 20});
    ASSERT_NE(bird, nullptr);
    ASSERT_NE(elite, nullptr);
    // One bird is hurt by 30 so that the bar's value and its maximum differ; with both at full
    // health, a mix-up of the two sums would not show.
    bird->SetHP(bird->GetMaxHP() - 30.0f);
    Frames(1);
    Ruvan::UIGamingMessageBar* bar = Ruvan::UIGamingMessageBar::Instance();
    EXPECT_TRUE(bar->IsBossBarActive());
    EXPECT_FLOAT_EQ(bar->GetBossBarMax(), bird->GetMaxHP() + elite->GetMaxHP());
    EXPECT_FLOAT_EQ(bar->GetBossBarValue(), bird->GetHP() + elite->GetHP());
}

TEST_F(BossBattleTest, TheNightLevelsLastWaveBringsItsBirdAsTInPassZeroAndAsTheEliteInLaterPasses) {
    for (const int pass : {0, 1, 2}) {
        SCOPED_TRACE(pass);
        // Removes the units of the pass before, whose bird would otherwise be counted again.
        Manager::DestroyAllNPC(false);
        Manager::NewGamePlusCount() = pass;
        BringNightBossWave();
        Frames(600);
        int birds = 0;
        for (Ruvan::RNPC* npc : Enemies()) {
            // The wave brings other enemies too; only the two bird types are looked at.
            if (npc->RUnitType != kBird && npc->RUnitType != kBird + 1) continue;
            ++birds;
            EXPECT_EQ(npc->RUnitType, pass == 0 ? kBird : kBird + 1);
            // The type number and the class must agree: the elite's number has to come with the
            // elite's component.
            EXPECT_EQ(dynamic_cast<Ruvan::HugeBurbirdElite*>(npc) != nullptr, pass > 0);
        }
        EXPECT_EQ(birds, 1);
    }
}

TEST_F(BossBattleTest, TheNightLevelsLastWaveIsClearedOnlyOnceItsBirdIsKilled) {
    BringNightBossWave();
    Hero()->GetTransform().SetPosition({0, 0, -8});
    Frames(500);
    // The wave must have sent out all its units before the kills below, or a late arrival could
    // keep the battle going in place of the bird.
    ASSERT_EQ(Manager::_numEnemiesToSpawn(), 0);
    // Sorts the wave in one walk: the bird is kept aside and everyone else is put to zero health.
    HugeBurbird* bird = nullptr;
    for (Ruvan::RNPC* npc : Enemies()) {
        if (auto* b = dynamic_cast<HugeBurbird*>(npc); b != nullptr)
            bird = b;
        else
            npc->SetHP(0.0f);
    }
    ASSERT_NE(bird, nullptr);
    // For these 400 frames the bird is the only enemy with health left, so it alone holds the
    // battle open.
    Frames(400);
    EXPECT_TRUE(Manager::isInBattle()) << "the bird still flies";
    bird->SetHP(0.0f);
    // Stops at the first frame out of battle and gives up after 1000. The coins are collected in
    // each frame of the wait.
    for (int i = 0; i < 1000 && Manager::isInBattle(); ++i) {
        Frames(1);
        Ruvan::DropItemManager::CollectAllCoins();
    }
    EXPECT_FALSE(Manager::isInBattle());
    // Shows that the battle ended by the bird's death and not by the hero's.
    EXPECT_GT(Hero()->GetHP(), 0.0f);
}

TEST_F(BossBattleTest, EachAttackStrikesTheHeroAndNoneGoesOnOnceTheBirdDiesDuringIt) {
    struct Case {
        const char* task;
        // The hero's place relative to the bird, chosen per attack: right below for the egg, 4 in
        // front for the feathers. With the bird at (2, 0, 14) the latter puts him at (2, 0, 10).
        Vector3 heroFromBird;
        bool grounded;
        bool canDie;  // an egg is away at once and falls for its own lifetime
    };
    for (const Case c : {Case{"ActionDropEggBomb", {0, 0, 0}, false, false},
                         Case{"ActionFeatherShooting", {0, 0, -4}, true, true},
                         Case{"ActionHugeBurbirdFall", {0, 0, -2}, false, true},
                         Case{"ActionHugeBurbirdDash", {0, 0, -5}, true, true}}) {
        // Each attack is run with a living bird and, where canDie allows it, again with one that
        // dies: seven runs in all.
        for (const bool dies : {false, true}) {
            if (dies && !c.canDie) continue;
            SCOPED_TRACE(testing::Message() << c.task << (dies ? " dying" : ""));
            // Units, hit objects and the hero's health are all reset, since something still in
            // flight from the last run could strike in this one.
            Manager::DestroyAllNPC(false);
            Ruvan::RHitObjectManager::CleanAll();
            EnterBattle(5, 5);
            Hero()->SetHP(Hero()->GetMaxHP());
            HugeBurbird* bird = Bird(kBird, {2, 0, 14});
            ASSERT_NE(bird, nullptr);
            // Attacks made from the ground need the bird landed and visible before its tree
            // starts, because no descent is played here.
            if (c.grounded) {
                bird->GetTransform().SetPosition({2, 0, 14});
                bird->Landing(1.0f);
                bird->isFlying = false;
                bird->ShowModel(true);
            }
            Hero()->GetTransform().SetPosition(Vector3(2, 0, 14) + c.heroFromBird);
            bird->SetAlert(Vector3(2, 0, 14) + c.heroFromBird);
            Frames(2);
            RunOnce(*bird, c.task);
            if (!dies) {
                EXPECT_TRUE(HeroHitWithin(6.0f));
                continue;
            }
            // Three frames let the attack begin before the health goes to zero. The hero's health
            // is read only after that, so damage from those first frames is not held against the
            // dead bird.
            Frames(3);
            bird->SetHP(0.0f);
            const float hp = Hero()->GetHP();
            Frames(300);
            EXPECT_FLOAT_EQ(Hero()->GetHP(), hp) << "a dead bird strikes nothing";
            // Neither a pending strike nor the body's touch may outlive the bird, even if it
            // happened to miss the hero.
            EXPECT_TRUE(bird->Attacks().IsEmpty());
            EXPECT_EQ(bird->GetTouchHitObject(), nullptr);
        }
    }
}

TEST_F(BossBattleTest, OnItsOwnTreeTheBirdFliesBombsFallsRestsStrikesAndTakesOffAgain) {
    EnterBattle(5, 5);
    // Enough health for the hero to outlast up to 45 seconds of attacks; the bird needs him as a
    // target for the whole cycle.
    Hero()->SetMaxHP(1000.0f);
    Hero()->SetHP(1000.0f);
    Hero()->GetTransform().SetPosition({0, 0, 4});
    HugeBurbird* bird = Bird(kBird, {3, 0, 20});
    ASSERT_NE(bird, nullptr);
    bool landed = false;
    bool rested = false;
    bool flewAgain = false;
    bool bombed = false;
    bool struck = false;
    // Ends as soon as the full cycle has been seen. Each flag stays set once raised, because the
    // states and hit objects may last only a few frames.
    for (float t = 0.0f; t < 45.0f && !flewAgain; t += kDt) {
        Frames(1);
        for (const Ruvan::RHitObject* h : Ruvan::RHitObjectManager::BulletList()) {
            // The list also holds objects that are not in use, whose item type may come from an
            // earlier attack.
            if (!h->IsInUse()) continue;
            bombed = bombed || h->colliderData.ItemType == HugeBurbird::kEggBombWeapon;
            struck = struck || h->colliderData.ItemType == HugeBurbird::kFeatherWeapon ||
                     h->colliderData.ItemType == HugeBurbird::kDashTouchWeapon;
        }
        // The order of these three lines matters. Landing is noted first, so the rest counts only
        // after it, and flying counts as a new take-off only once the bird has been down. The
        // flight it starts with is not mistaken for one.
        landed = landed || !bird->isFlying;
        rested = rested || (landed && bird->isExhausted());
        flewAgain = landed && bird->isFlying;
    }
    EXPECT_TRUE(bombed);
    EXPECT_TRUE(landed);
    EXPECT_TRUE(rested);
    EXPECT_TRUE(struck) << "a fan or a dash on the ground";
    EXPECT_TRUE(flewAgain);
    EXPECT_FALSE(bird->unitState.isDead);
}

}  // namespace
}  // namespace unit_test
