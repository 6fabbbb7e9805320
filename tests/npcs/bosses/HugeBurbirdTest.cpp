/*
 * Calls the huge bird and its elite form one attack or state change at a time and checks what
 * comes of it: hit objects, ground items, timers and looks. A test makes a bird with its behaviour
 * tree stopped, calls a method or sets its HP, then reads the result from the bird or from the
 * shared lists of hit objects and ground items. Those lists and the unit manager are global, so a
 * test that acts more than once clears them in between, or the earlier shots and drops would be
 * counted again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "framework/data/RDataSaver.h"
#include "framework/timers/RTimerManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItem.h"
#include "npcs/bosses/HugeBurbird.h"
#include "npcs/bosses/HugeBurbirdElite.h"
#include "tests/npcs/support/NpcFixture.h"

namespace npc_test {
namespace {

using Ruvan::HugeBurbird;
using Ruvan::HugeBurbirdElite;
using Pool = Ruvan::RItemManager::RItemPoolTypeEnum;

constexpr int kBird = 1060;
constexpr int kEliteBird = 1061;

class HugeBurbirdTest : public NpcFixture {
  protected:
    // A bird whose tree does not run: the test makes the calls.
    HugeBurbird* Bird(int type = kBird, Vector3 at = {0, 0, 10}) {
        // The elite passes this cast too, since its class derives from the bird's; a type made as
        // another class fails the test here and gives null.
        auto* bird = dynamic_cast<HugeBurbird*>(Make(Clan::Enemy, type, at));
        EXPECT_NE(bird, nullptr);
        if (bird == nullptr) return nullptr;
        // A running tree could start attacks of its own while frames pass and add hit objects that
        // the test did not ask for.
        if (auto* tree = bird->GetObject().GetComponent<engine::BehaviourTreeOwner>(); tree != nullptr)
            tree->StopTree();
        return bird;
    }
    // The live hit objects of an item type, in creation order.
    static std::vector<Ruvan::RHitObject*> Live(int itemType) {
        std::vector<Ruvan::RHitObject*> found;
        // An ended shot can still be in the list, so those out of use or due to despawn are left
        // out.
        for (Ruvan::RHitObject* h : Ruvan::RHitObjectManager::BulletList())
            if (h->IsInUse() && !h->NeedDespawn() && h->colliderData.ItemType == itemType) found.push_back(h);
        return found;
    }
    // The turns of the shots from the bird's facing, in degrees.
    static std::vector<float> Turns(const HugeBurbird& bird, const std::vector<Ruvan::RHitObject*>& shots) {
        // Rounding to whole degrees takes out the float error of the rotations, so a fan can be
        // compared with exact numbers.
        std::vector<float> turns;
        for (const Ruvan::RHitObject* h : shots)
            turns.push_back(std::round(engine::SignedAngle(bird.GetTransform().GetForward(), h->dir)));
        return turns;
    }
    // Counts by the pool an item was drawn from, whatever the item is; entries without an item are
    // passed over.
    static int GroundItemsOf(Pool pool) {
        int n = 0;
        for (const auto& ground : Ruvan::DropItemManager::ItemDic())
            if (ground.item != nullptr && ground.item->sourcePool == pool) ++n;
        return n;
    }
};

TEST_F(HugeBurbirdTest, ABirdEntersFlyingRestedAndNoSpecialIsReadyBeforeItsCooldownHasRunOnce) {
    for (const int type : {kBird, kEliteBird}) {
        SCOPED_TRACE(type);
        HugeBurbird* bird = Bird(type);
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->_specialAttackCD, (std::vector<float>{8.0f, 1.0f, 20.0f}));
        EXPECT_TRUE(bird->isFlying);
        EXPECT_FALSE(bird->isExhausted());
        EXPECT_FLOAT_EQ(bird->GetTransform().GetPosition().y, HugeBurbird::FLY_HEIGHT);
        EXPECT_FALSE(bird->model->ActiveSelf());
        EXPECT_TRUE(bird->targetIndicator->ActiveSelf());
        EXPECT_FLOAT_EQ(bird->GetFlashIntensity(), 0.2f);
        // The cooldown must be strictly less than the time since the special's timer: at 1.1 s
        // special 1 is ready (1.0 < 1.1) while special 0 is not (8.0 > 1.1).
        const auto ready = [&](int id) {
            return bird->GetSpecialAttackCD(id) < engine::Time::GetTime() - bird->GetSpecialAttackTimer(id);
        };
        const float start = engine::Time::GetTime();
        // Each wait is measured from the start, so only the rest is run: 0.5 s, then about 0.6 s,
        // then about 7 s. Frames that overshoot do not add up.
        for (const float after : {0.5f, 1.1f, 8.1f, 20.1f}) {
            Frames(start + after - engine::Time::GetTime());
            EXPECT_EQ(ready(0), after > 8.0f) << after;
            EXPECT_EQ(ready(1), after > 1.0f) << after;
            EXPECT_EQ(ready(2), after > 20.0f) << after;
        }
        // Clears the first bird away before the elite is made.
        Manager::DestroyAllNPC(false);
    }
}

TEST_F(HugeBurbirdTest, ADeathDropsOneItemOfItsPoolOnceAndNoneWhenTheDrawYieldsNothing) {
    HugeBurbird* bird = Bird();
    bird->SetHP(0.0f);
    ASSERT_TRUE(bird->unitState.isDead);
    EXPECT_EQ(GroundItemsOf(Pool::HugeBurbird), 1);
    // The death has already run through SetHP, so this second call must find it done and drop
    // nothing more.
    bird->Die();
    EXPECT_EQ(GroundItemsOf(Pool::HugeBurbird), 1) << "one item per death";

    // The first death's item has to go, or the count below would start at one.
    Ruvan::DropItemManager::DestroyAllItem();
    // With this entry for the pool the draw gives no item, and the death must cope with that.
    Ruvan::RDataSaver::RItemPoolDataDic().Fill({{101, "HugeBurbird", {"30025_0"}}});
    Bird()->SetHP(0.0f);
    EXPECT_EQ(GroundItemsOf(Pool::HugeBurbird), 0);
}

TEST_F(HugeBurbirdTest, TheFirstFanCoversMinusFortyToSixtyFiveAndTheSecondMinusEightyToTwentyFive) {
    HugeBurbird* bird = Bird();
    bird->FeatherAttack();
    const auto first = Live(HugeBurbird::kFeatherWeapon);
    // Eight feathers stand 15 degrees apart: from -40, seven steps of 15 end at 65. The second fan
    // starts 40 degrees further round, at -80, and ends at 25.
    EXPECT_EQ(Turns(*bird, first), (std::vector<float>{-40, -25, -10, 5, 20, 35, 50, 65}));
    for (const Ruvan::RHitObject* h : first) {
        // Feathers start 1.5 ahead of the bird in the ground plane, but at the standard shot
        // height and not at the height the bird flies at.
        const Vector3 expected =
            bird->GetTransform().GetPosition() + 1.5f * bird->GetTransform().GetForward();
        EXPECT_NEAR(h->firePos.x, expected.x, 1e-4f);
        EXPECT_NEAR(h->firePos.z, expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(h->firePos.y, Ruvan::RHitObjectManager::STANDARD_HEIGHT);
    }
    // Without this the second reading would hold the first fan's feathers as well.
    Ruvan::RHitObjectManager::CleanAll();
    Runtime().Step(0.02f);
    bird->FeatherAttack();
    EXPECT_EQ(Turns(*bird, Live(HugeBurbird::kFeatherWeapon)),
              (std::vector<float>{-80, -65, -50, -35, -20, -5, 10, 25}));
    EXPECT_EQ(bird->GetAttackFlag(), 2);
}

TEST_F(HugeBurbirdTest, AnEliteFansWhenNotAlertedOrOnADrawOfOneAndLobsThreeTimesOtherwise) {
    struct Case {
        bool alerted;
        int draw;
        int feathers;
        int lobs;
    };
    // The first case draws 0 and still fans, which shows that an elite without an alert ignores
    // the draw. Once alerted, the draw decides: 1 gives eight feathers, 0 gives three lobs.
    for (const Case c : {Case{false, 0, 8, 0}, Case{true, 1, 8, 0}, Case{true, 0, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.alerted << " " << c.draw);
        auto* elite = dynamic_cast<HugeBurbirdElite*>(Bird(kEliteBird));
        ASSERT_NE(elite, nullptr);
        if (c.alerted) elite->SetAlert({4, 0, 2});
        // Fixes the random draw that the attack makes, so the branch taken does not depend on
        // chance.
        Script({c.draw});
        elite->FeatherAttack();
        Unscript();
        EXPECT_EQ(Live(HugeBurbird::kFeatherWeapon).size(), static_cast<std::size_t>(c.feathers));
        const auto lobs = Live(HugeBurbirdElite::kLobWeapon);
        ASSERT_EQ(lobs.size(), static_cast<std::size_t>(c.lobs));
        for (const Ruvan::RHitObject* lob : lobs) {
            // Each lob aims within 3 of the alert point on either axis: x from 1 to 7 and z from
            // -1 to 5 for an alert at (4, 0, 2).
            EXPECT_LE(std::abs(lob->GetTargetPos().x - 4.0f), 3.0f);
            EXPECT_LE(std::abs(lob->GetTargetPos().z - 2.0f), 3.0f);
        }
        Ruvan::RHitObjectManager::CleanAll();
        Manager::DestroyAllNPC(false);
        Runtime().Step(0.02f);
    }
}

TEST_F(HugeBurbirdTest, TheModelDarkensAboveHalfItsFlyingHeightAndTheMarkerStaysOnTheGroundWhileItFlies) {
    HugeBurbird* bird = Bird();
    // A bird enters with its model switched off, so it is shown before its material is read.
    bird->ShowModel(true);
    const auto grey = [&] {
        return bird->model->GetComponentInChildren<engine::Renderer>()->GetMaterial(0)->GetColor().r;
    };
    // The values follow (15 - height) / 7.5, held at 1: 11.25 gives 3.75 / 7.5 = 0.5, 7.5 gives 1,
    // and 3 would give 1.6 but stays at 1.
    for (const auto& [height, g] :
         std::vector<std::pair<float, float>>{{15.0f, 0.0f}, {11.25f, 0.5f}, {7.5f, 1.0f}, {3.0f, 1.0f}}) {
        Vector3 p = bird->GetTransform().GetPosition();
        bird->GetTransform().SetPosition({p.x, height, p.z});
        bird->RUnitUpdate();
        EXPECT_NEAR(grey(), g, 1e-4f) << height;
    }
    // The bird is at height 3 by now but still flagged as flying: the flag shows the marker, not
    // the height, and the marker does not rise with the bird.
    EXPECT_TRUE(bird->targetIndicator->ActiveSelf());
    EXPECT_NEAR(bird->targetIndicator->GetTransform().GetPosition().y, HugeBurbird::kIndicatorHeight, 1e-5f);
    // One update adds one frame's time, 0.02 s here, to the flying time; the first update after
    // the flag is cleared sets it back to zero.
    const float flown = bird->flyTime;
    Runtime().Step(0.02f);
    bird->RUnitUpdate();
    EXPECT_NEAR(bird->flyTime, flown + 0.02f, 1e-5f);
    bird->isFlying = false;
    bird->RUnitUpdate();
    EXPECT_FALSE(bird->targetIndicator->ActiveSelf());
    EXPECT_FLOAT_EQ(bird->flyTime, 0.0f);
}

TEST_F(HugeBurbirdTest, DeathEndsTheDashTouchAndWhateverItsAttacksLeftRunning) {
    HugeBurbird* bird = Bird();
    bird->DashAttack();
    Ruvan::RHitObject* touch = bird->GetTouchHitObject();
    ASSERT_NE(touch, nullptr);
    int steps = 0;
    // The count comes in as a reference parameter, which the coroutine keeps in its frame; the
    // counter must outlive the routine.
    auto routine = [](int& count) -> engine::Routine {
        for (;;) {
            ++count;
            co_await engine::NextFrame{};
        }
    };
    bird->Attacks().Start(*bird, routine(steps));
    // Two equal timers and two equal moves are started, one of each handed to the bird's attacks.
    // Only the tracked ones may stop at its death; the others show that time did go on.
    int fired = 0;
    int controlFired = 0;
    bird->Attacks().Track(Ruvan::RTimerManager::AddTimer(0.5f, [&] { ++fired; }));
    Ruvan::RTimerManager::AddTimer(0.5f, [&] { ++controlFired; });
    engine::SceneObject* marker = World().CreateObject("Marker");
    engine::SceneObject* control = World().CreateObject("Control");
    bird->Attacks().Track(engine::TransformTweens::Move(marker->GetTransform(), {0, 0, 30}, 2.0f));
    engine::TransformTweens::Move(control->GetTransform(), {0, 0, 30}, 2.0f);
    Runtime().Step(0.02f);
    // Proves that the routine was running, or an unchanged count after the death would mean
    // nothing.
    ASSERT_GT(steps, 0);
    ASSERT_FALSE(bird->Attacks().IsEmpty());

    bird->SetHP(0.0f);
    // Either state will do: the touch may be waiting to despawn or already be out of use.
    EXPECT_TRUE(touch->NeedDespawn() || !touch->IsInUse()) << "the touch ends at once";
    EXPECT_EQ(bird->GetTouchHitObject(), nullptr);
    EXPECT_TRUE(bird->Attacks().IsEmpty());
    const int stepsAtDeath = steps;
    const Vector3 markerAtDeath = marker->GetTransform().GetPosition();
    // One second is past the 0.5 s timers and halfway through the 2 s moves, so anything left
    // running would show.
    Frames(1.0f);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(marker->GetTransform().GetPosition(), markerAtDeath);
    EXPECT_GT(controlFired, 0) << "what the bird did not start goes on";
    EXPECT_GT(control->GetTransform().GetPosition().z, 1.0f);
    EXPECT_TRUE(bird->model->ActiveSelf()) << "the body falls where it can be seen";
    EXPECT_FALSE(bird->targetIndicator->ActiveSelf());
}

TEST_F(HugeBurbirdTest, AnEggFallsFromTheBirdUnderItsMarkerAndTheLandingThrowsThirtyLobsAroundIt) {
    HugeBurbird* bird = Bird(kBird, {2, 0, 10});
    bird->DropBomb();
    const auto eggs = Live(HugeBurbird::kEggBombWeapon);
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_NEAR(eggs[0]->dir.y, -1.0f, 1e-5f);
    // The bird entered high in the air; the landing is called with it on the ground at the same
    // spot.
    bird->GetTransform().SetPosition({2, 0, 10});
    bird->ImpactGround();
    EXPECT_EQ(Live(HugeBurbird::kImpactWeapon).size(), 1u);
    const auto debris = Live(HugeBurbird::kDebrisWeapon);
    ASSERT_EQ(debris.size(), 30u);
    for (const Ruvan::RHitObject* d : debris) {
        const Vector3 t = d->GetTargetPos();
        const float r = std::hypot(t.x - 2.0f, t.z - 10.0f);
        // The bounds are the lengths of the offsets (1, 1) and (5, 5) from the landing point: the
        // root of 2, about 1.41, and five times that, about 7.07. The small margin allows for
        // float error.
        EXPECT_GE(r, std::sqrt(2.0f) - 1e-3f);
        EXPECT_LE(r, 5.0f * std::sqrt(2.0f) + 1e-3f);
    }
}

}  // namespace
}  // namespace npc_test
