/*
 * Tests the small pickups, coins, hearts and crystals, from the timed drop through the fall to
 * collection by the hero. DropItemManager books the drops and brings them out over the following
 * frames; each RDropItem then becomes pickable, is pulled in or collected in its RUpdate, and is
 * flagged with waitDespawn before it leaves the list. Tests either step whole frames or set a
 * pickup's state by hand and call RUpdate once, which leaves it in the list for inspection. The
 * wallet, mana, health and played sounds show the effect of a collection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/GoldCount.h"
#include "items/drops/RDropItem.h"
#include "items/model/RActiveItem.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace drop_test {
namespace {

using engine::Vector3;
using Ruvan::DropItemManager;
using Ruvan::RDropItem;
using Kind = Ruvan::DropItemTypeEnum;

// The game's content and tables, a drop manager stepping in every frame, and a hero of a run.
class PickupTest : public unit_test::RegistryFixture {
  protected:
    // No hero is created here, unlike in the ground item tests: a test calls Hero with the
    // position it needs, or works without one.
    void SetUp() override {
        RegistryFixture::SetUp();
        World().CreateObject("Drops")->AddComponent<DropItemManager>();
        log_.Clear();
    }
    Ruvan::RPlayer* Hero(Vector3 at) {
        EXPECT_NE(Manager::CreatePlayer(), nullptr);
        Ruvan::RPlayer* hero = Ruvan::RPlayer::Instance();
        hero->GetObject().GetTransform().SetPosition(at);
        return hero;
    }
    void Frames(float seconds, float dt = 0.02f) {
        // Time advances in fixed steps, so 0.3 s is fifteen steps of 0.02. The tolerance keeps a
        // rounded t just below the limit from adding a sixteenth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            Runtime().Step(dt);
    }
    static int Live(Kind kind) {
        // Handles in the list can be empty, so each is tested before it is read. A pickup that was
        // collected but not yet removed still counts.
        return static_cast<int>(
            std::count_if(DropItemManager::dropItems().begin(), DropItemManager::dropItems().end(),
                          [kind](const auto& r) { return r && r->dropItemType == kind; }));
    }
    // One pickup of that kind at rest on the floor, `dx` beside `at`.
    RDropItem* Settled(Kind kind, Vector3 at) {
        // A crystal appears only if the hero's active item list has an entry, so a caller asking
        // for one must add that first; otherwise the list may have no last element to return.
        if (kind == Kind::Coin) DropItemManager::DropCoins(at, 1, false);
        if (kind == Kind::Heart) DropItemManager::DropHearts(at, 1);
        if (kind == Kind::Crystal) DropItemManager::DropCrystals(at, 1);
        // Drops are booked rather than made at once; two steps give a single pickup time to
        // appear, and as the newest it is the last in the list.
        Frames(0.04f);
        EXPECT_FALSE(DropItemManager::dropItems().empty());
        RDropItem* pickup = DropItemManager::dropItems().back().Get();
        // Stopping the body before placing it keeps the launch speed from carrying it away from
        // `at`. It does not set isPickable; tests that need it at once do so themselves.
        pickup->rig->SetVelocity({0, 0, 0});
        pickup->GetTransform().SetPosition(at);
        return pickup;
    }
    bool Played(const std::string& sound) const {
        return std::find(played_.begin(), played_.end(), sound) != played_.end();
    }
};

TEST_F(PickupTest, CoinsComeOneEveryTwoHundredthsAndTheDropIsDoneAfterOneMoreInterval) {
    const float start = engine::Time::GetTime();
    // The returned duration is 0.01 + 3 x 0.02 = 0.07 s, and the same value added to the current
    // time becomes the last drop time.
    EXPECT_FLOAT_EQ(DropItemManager::DropCoins({0, 0, 10}, 3, false), 0.07f);
    EXPECT_FLOAT_EQ(DropItemManager::GetLastDropTime(), start + 0.07f);
    // The sample times fall between two coins, 0.02 apart, so a small rounding error in the clock
    // cannot change the count. Even with all three coins out at 0.055, the drop is not done yet.
    const std::vector<std::pair<float, int>> expected = {{0.015f, 1}, {0.035f, 2}, {0.055f, 3}};
    for (const auto& [at, coins] : expected) {
        while (engine::Time::GetTime() - start < at)
            Runtime().Step(0.005f);
        EXPECT_EQ(Live(Kind::Coin), coins) << "at " << at;
        EXPECT_FALSE(DropItemManager::IsAllDropDone());
    }
    // The margin takes the clock clearly past the end; steps of 0.005 could otherwise stop almost
    // exactly on 0.07, where rounding would decide the result.
    while (engine::Time::GetTime() - start <= 0.07f + 1e-4f)
        Runtime().Step(0.005f);
    EXPECT_TRUE(DropItemManager::IsAllDropDone());

    const float now = engine::Time::GetTime();
    // A drop of zero coins still books the first 0.01 s, so IsAllDropDone turns false again
    // although nothing will appear.
    EXPECT_FLOAT_EQ(DropItemManager::DropCoins({0, 0, 10}, 0, false), 0.01f);
    EXPECT_FLOAT_EQ(DropItemManager::GetLastDropTime(), now + 0.01f);
    EXPECT_FALSE(DropItemManager::IsAllDropDone());
}

TEST_F(PickupTest, NoCrystalsWhileTheHeroHasNoActiveItem) {
    const float last = DropItemManager::GetLastDropTime();
    DropItemManager::DropCrystals({0, 0, 10}, 3);
    // The refused call must not move the last drop time either, or whoever waits for the drops to
    // end would wait for nothing.
    EXPECT_FLOAT_EQ(DropItemManager::GetLastDropTime(), last);
    Frames(0.3f);
    EXPECT_EQ(Live(Kind::Crystal), 0);
    // A default-constructed item is enough, since this check depends on the list having an entry
    // and not on which item it is.
    Ruvan::RPlayer::ActiveItemList().push_back(std::make_shared<Ruvan::RActiveItem>());
    DropItemManager::DropCrystals({0, 0, 10}, 3);
    Frames(0.3f);
    EXPECT_EQ(Live(Kind::Crystal), 3);
}

// A crystal charges through the unit manager: one mana, and the first crystal of all marks its
// guide done.
TEST_F(PickupTest, ACrystalWithinReachChargesOneManaAndMarksTheFirstCrystalsGuide) {
    auto* events = World().CreateObject("GameEventManager")->AddComponent<Ruvan::GameEventManager>();
    // The events are loaded before the first IsDone query, so the check that the guide is still
    // open reads loaded state.
    events->Load();
    Ruvan::RPlayer* hero = Hero({0, 0, 8});
    Ruvan::RPlayer::ActiveItemList().push_back(std::make_shared<Ruvan::RActiveItem>());
    // Mana starts at 0 so that the crystal has something to fill; the assertion below guards
    // against a maximum of 0, which would leave no room.
    hero->SetMana(0);
    ASSERT_LT(hero->GetMana(), hero->GetMaxMana());
    ASSERT_FALSE(events->IsDone(Manager::kTutorialManaCrystal));
    RDropItem* crystal = Settled(Kind::Crystal, {0.5f, 0.5f, 8});
    crystal->isPickable = true;
    hero->GetObject().GetTransform().SetPosition(crystal->GetTransform().GetPosition());
    // RUpdate is called directly instead of stepping a frame, so the crystal is still alive when
    // its waitDespawn flag is read.
    crystal->RUpdate();
    EXPECT_TRUE(crystal->waitDespawn);
    EXPECT_EQ(hero->GetMana(), 1);
    EXPECT_TRUE(events->IsDone(Manager::kTutorialManaCrystal));
    EXPECT_TRUE(Played(RDropItem::kCrystalSound));
}

TEST_F(PickupTest, TheWalletRaisesItsEventOnlyForANewTotal) {
    std::vector<int> totals;
    // The key made from the vector's address and 1 identifies the listener. The same key must be
    // used to remove it at the end, because the lambda refers to a local vector that dies with the
    // test.
    Ruvan::GoldCount::CoinChangeAction().Add(engine::ListenerId::Keyed(&totals, 1),
                                             [&totals](int v) { totals.push_back(v); });
    Ruvan::GoldCount::SetCoin(Ruvan::GoldCount::Coin());
    EXPECT_TRUE(totals.empty());
    Ruvan::GoldCount::SetCoin(7);
    // The second call with 7 changes nothing and must stay silent, so the list holds one 7. Reset
    // then reports 0 as a new total.
    Ruvan::GoldCount::SetCoin(7);
    EXPECT_EQ(totals, std::vector<int>{7});
    Ruvan::GoldCount::Reset();
    EXPECT_EQ(totals, (std::vector<int>{7, 0}));
    Ruvan::GoldCount::CoinChangeAction().Remove(engine::ListenerId::Keyed(&totals, 1));
}

TEST_F(PickupTest, APickupFallsToRestAndIsCollectedWithinReach) {
    Ruvan::RPlayer* hero = Hero({0, 0, 8});
    const int start = Ruvan::GoldCount::Coin();
    // The coin starts about 6.7 away from the hero (3 in x, 6 in z), well out of reach while it
    // falls.
    DropItemManager::DropCoins({3, 0, 14}, 1, false);
    Frames(0.04f);
    ASSERT_EQ(Live(Kind::Coin), 1);
    RDropItem* coin = DropItemManager::dropItems().back().Get();
    EXPECT_FALSE(coin->isPickable);
    // The collider starts as a trigger and turns solid only after 0.2 s; this check comes after
    // 0.04 s and the next after about 0.34 s.
    EXPECT_TRUE(coin->col->IsTrigger());
    Frames(0.3f);
    EXPECT_FALSE(coin->col->IsTrigger()) << "solid after 0.2 s";
    Frames(1.0f);
    EXPECT_TRUE(coin->isPickable);
    EXPECT_EQ(Ruvan::GoldCount::Coin(), start) << "far from the hero";

    const int coins = Ruvan::GoldCount::Coin();
    const int counted = Manager::CoinCount();
    hero->GetObject().GetTransform().SetPosition(coin->GetTransform().GetPosition());
    // Removal takes two steps: this frame pays the coin and sets waitDespawn, and the next one
    // takes it out of the list.
    Frames(0.02f);
    EXPECT_EQ(Ruvan::GoldCount::Coin(), coins + 1);
    EXPECT_EQ(Manager::CoinCount(), counted + 1);
    EXPECT_TRUE(Played(RDropItem::kCoinSound));
    EXPECT_TRUE(coin->waitDespawn);
    Frames(0.02f);
    EXPECT_EQ(Live(Kind::Coin), 0) << "back to the pool at the next step";
}

TEST_F(PickupTest, APickupAtExactlyZeroVerticalSpeedIsPickableAtOnce) {
    Hero({0, 0, 30});
    DropItemManager::DropCoins({0, 0, 10}, 1, false);
    Frames(0.02f);
    RDropItem* coin = DropItemManager::dropItems().back().Get();
    // Sideways speed alone must not delay the pickup: only the vertical part is zero here, and
    // gravity is switched off so that it stays zero.
    coin->rig->SetVelocity({1, 0, 0});
    coin->rig->SetUseGravity(false);
    coin->RUpdate();
    EXPECT_TRUE(coin->isPickable);
    // The life timer is still below the pickable time, which proves that the speed, not the wait,
    // made the coin pickable.
    EXPECT_LT(coin->_lifeTimer, RDropItem::kPickableTime);
}

TEST_F(PickupTest, AHeartAtFullHealthIsNeitherPulledInNorCollected) {
    Ruvan::RPlayer* hero = Hero({0, 0, 8});
    // At 1.5 to the side the heart is inside the pull range that the coin test gives as 1.8, so
    // only the hero's full health can hold it back.
    RDropItem* heart = Settled(Kind::Heart, {1.5f, 0.5f, 8});
    heart->isPickable = true;
    const Vector3 at = heart->GetTransform().GetPosition();
    heart->RUpdate();
    EXPECT_FLOAT_EQ(heart->GetTransform().GetPosition().x, at.x) << "not pulled in";
    hero->GetObject().GetTransform().SetPosition(at - Vector3(0, 0.5f, 0));
    heart->RUpdate();
    EXPECT_FALSE(heart->waitDespawn);

    // Two points are missing rather than one, so the result of maximum minus 1 shows that a heart
    // heals exactly one point instead of filling the bar.
    hero->SetHP(hero->GetMaxHP() - 2.0f);
    heart->RUpdate();
    EXPECT_TRUE(heart->waitDespawn);
    EXPECT_FLOAT_EQ(hero->GetHP(), hero->GetMaxHP() - 1.0f);
    EXPECT_TRUE(Played(RDropItem::kHeartSound));
}

TEST_F(PickupTest, APickupWithinReachPlusTheExtraRadiusIsPulledInAndCoinsFlyToTheHeroOnceAWaveIsCleared) {
    Ruvan::RPlayer* hero = Hero({0, 0, 8});
    RDropItem* coin = Settled(Kind::Coin, {1.6f, 0.5f, 8});
    coin->isPickable = true;
    const float before = coin->GetTransform().GetPosition().x;
    Runtime().Step(0.02f);
    EXPECT_LT(coin->GetTransform().GetPosition().x, before) << "within 1.8 of the hero";

    // This coin is 13 away from the hero (5 in x, 12 in z), so ordinary pulling cannot reach it;
    // only the auto-collect mark can bring it in.
    RDropItem* far = Settled(Kind::Coin, {5, 0.5f, 20});
    far->isPickable = true;
    DropItemManager::CollectAllCoins();
    EXPECT_TRUE(far->IsAutoCollect());
    const int coins = Ruvan::GoldCount::Coin();
    Frames(6.0f);
    // The first coin may also be collected during these six seconds, so the total can rise by more
    // than one and only a lower bound is checked.
    EXPECT_GE(Ruvan::GoldCount::Coin(), coins + 1) << "it flew to the hero";
    static_cast<void>(hero);
}

TEST_F(PickupTest, NothingMovesOrIsCollectedWhileTimeIsPaused) {
    Ruvan::RPlayer* hero = Hero({0, 0, 8});
    RDropItem* coin = Settled(Kind::Coin, {0, 0.5f, 8});
    const float life = coin->_lifeTimer;
    Manager::PauseTime();
    hero->GetObject().GetTransform().SetPosition({0, 0, 8});
    Frames(0.2f);
    // Frames still run while paused, but the pickup's life timer must stand still, so a pause does
    // not bring it closer to being pickable.
    EXPECT_FLOAT_EQ(coin->_lifeTimer, life);
    EXPECT_FALSE(coin->waitDespawn);
    Manager::ResumeTime();
    // The coin lies at the hero's position, so after resuming it needs only to become pickable to
    // be collected and removed.
    Frames(1.2f);
    EXPECT_EQ(Live(Kind::Coin), 0);
}

TEST_F(PickupTest, ClearingTheGroundCancelsTheDropsToCome) {
    DropItemManager::DropCoins({0, 0, 10}, 5, false);
    DropItemManager::DropHearts({0, 0, 10}, 2);
    Frames(0.02f);
    EXPECT_GE(Live(Kind::Coin), 1);
    DropItemManager::DestroyAllDropItems();
    EXPECT_TRUE(DropItemManager::dropItems().empty());
    EXPECT_TRUE(DropItemManager::IsAllDropDone());
    // The five coins alone would take 0.01 + 5 x 0.02 = 0.11 s to appear, so half a second is long
    // enough to expose any that are still booked.
    Frames(0.5f);
    EXPECT_TRUE(DropItemManager::dropItems().empty()) << "no pickup appears in the next room";
}

TEST_F(PickupTest, TheNearestPickupSkipsFarOnesThoseCollectedAndCoinsWhenAsked) {
    RDropItem* coin = Settled(Kind::Coin, {0, 0, 10});
    RDropItem* heart = Settled(Kind::Heart, {0, 0, 13});
    // From z = 9 the coin is 1 away and the heart 4. The coin wins until coins are excluded or it
    // is flagged as collected; then the heart is returned.
    EXPECT_EQ(DropItemManager::GetNearestDropItem({0, 0, 9}, false), coin);
    EXPECT_EQ(DropItemManager::GetNearestDropItem({0, 0, 9}, true), heart);
    coin->waitDespawn = true;
    EXPECT_EQ(DropItemManager::GetNearestDropItem({0, 0, 9}, false), heart);
    EXPECT_EQ(DropItemManager::GetNearestDropItem({0, 0, 113}, false), nullptr) << "100 away";
    EXPECT_EQ(DropItemManager::PickableItemCount(), 0) << "still flying";
    EXPECT_FALSE(DropItemManager::ItemOnGround());
}

}  // namespace
}  // namespace drop_test
