/*
 * Follows hit objects from their making to the pool and back into use, with the manager as the
 * shared state behind every test. An object taken from the pool or newly made is listed at once,
 * and flagging it changes nothing but the flag and the live count. The next step sweeps the
 * flagged ones into the pool of their type, and a later request hands the same object out again.
 * Raw pointers therefore stay valid across lives without telling them apart, which is what ids and
 * handles are for. Most tests flag, run one frame, then look at the list and the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hero/hitobjects/RHitObjectHandle.h"
#include "tests/hero/support/HitObjectFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using namespace hit_test;
using testing_support::ExpectNear;

class HitObjectManagerTest : public HitObjectFixture {};

TEST_F(HitObjectManagerTest, IdsRiseAndFlaggedObjectsGoBackToTheirPoolAtTheNextStep) {
    SetRows({Row(1)});
    Target* owner = MakeTarget({0, 0, -10}, Clan::Player);
    RHitObject* first = Shot(owner, 1, {5, 1, 0});
    RHitObject* second = Shot(owner, 1, {5, 1, 5});
    ASSERT_NE(first, nullptr);
    // Relies on the id count starting at 1 for this test.
    EXPECT_EQ(first->ID, 1);
    EXPECT_EQ(second->ID, 2);
    EXPECT_EQ(RHitObjectManager::BulletList().size(), 2u);

    first->MarkDespawn();
    EXPECT_EQ(RHitObjectManager::BulletList().size(), 2u);  // still listed until the next step
    Frames(1);
    ASSERT_EQ(RHitObjectManager::BulletList().size(), 1u);
    EXPECT_EQ(RHitObjectManager::BulletList().front(), second);
    EXPECT_EQ(RHitObjectManager::PoolCount(1), 1);
    EXPECT_FALSE(first->IsInUse());

    // The pooled object is the next of its type, under a new id.
    RHitObject* third = Shot(owner, 1, {5, 1, 10});
    // The same address as before; only the id shows that this is another life.
    EXPECT_EQ(third, first);
    EXPECT_EQ(third->ID, 3);
    EXPECT_TRUE(third->IsInUse());
    EXPECT_EQ(RHitObjectManager::PoolCount(1), 0);
}

// The order of flagging is 4, 1, 3, while the sweep goes by place in the list. The survivors 0, 2
// and 5 have to keep their order, as the step walks the list in that order.
TEST_F(HitObjectManagerTest, FlaggedObjectsGoBackFromTheListsEndWhateverOrderTheyWereFlaggedIn) {
    SetRows({Row(1)});
    Target* owner = MakeTarget({0, 0, -10}, Clan::Player);
    std::vector<RHitObject*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(Shot(owner, 1, {5, 1, 2.0f * static_cast<float>(i)}));
    // Flagged out of order, by the three ways an object is flagged.
    made[4]->MarkDespawn();
    made[1]->OnDestroy();
    made[3]->MarkDespawn();
    // Flagged a second time: the live count must go down once per object, not once per call.
    made[3]->MarkDespawn();
    {
        // One the manager does not hold (as a unit's hit is built in a test) is no business of
        // its sweep.
        RHitObject loose;
        loose.MarkDespawn();
    }
    // Six made less three flagged; neither the repeated flag nor the loose object lowers it
    // further.
    EXPECT_EQ(RHitObjectManager::LiveCount(), 3);
    Frames(1);
    ASSERT_EQ(RHitObjectManager::BulletList().size(), 3u);
    EXPECT_EQ(RHitObjectManager::LiveCount(), 3);
    EXPECT_EQ(RHitObjectManager::BulletList()[0], made[0]);
    EXPECT_EQ(RHitObjectManager::BulletList()[1], made[2]);
    EXPECT_EQ(RHitObjectManager::BulletList()[2], made[5]);
    // Pooled from the list's end back, so the first listed comes out first.
    EXPECT_EQ(RHitObjectManager::FetchHitObject(1), made[1]);
    // The sweep stored 4, then 3, then 1, and the pool gives back the latest stored first.
    EXPECT_EQ(RHitObjectManager::FetchHitObject(1), made[3]);
    // One fetched and not started keeps the flag of its last life: the next step takes it back.
    RHitObject* unstarted = RHitObjectManager::FetchHitObject(1);
    EXPECT_EQ(unstarted, made[4]);
    ASSERT_TRUE(unstarted->NeedDespawn());
    EXPECT_EQ(RHitObjectManager::LiveCount(), 3);
    // Starting an object clears its old flag and counts it as live, which fetching alone does not
    // do.
    made[1]->OnCreate();
    made[3]->OnCreate();
    EXPECT_EQ(RHitObjectManager::LiveCount(), 5);
    Frames(1);
    // The three survivors and the two started ones; the unstarted one went from the list back to
    // the pool.
    EXPECT_EQ(RHitObjectManager::BulletList().size(), 5u);
    EXPECT_EQ(RHitObjectManager::LiveCount(), 5);
    EXPECT_EQ(RHitObjectManager::PoolCount(1), 1);
    EXPECT_FALSE(unstarted->IsInUse());
}

// A pause stops the whole step, so even the flagged object stays listed. Under the lose screen the
// sweep still runs, but the object left in the list does not move.
TEST_F(HitObjectManagerTest, NothingHappensWhilePausedAndLiveObjectsFreezeUnderTheLoseScreen) {
    SetRows({Row(1)});
    Target* owner = MakeTarget({0, 0, -10}, Clan::Player);
    RHitObject* moving = Shot(owner, 1, {5, 1, 0});
    RHitObject* flagged = Shot(owner, 1, {5, 1, 5});
    flagged->MarkDespawn();

    Ruvan::RUnitManager::PauseTime();
    Frames(3);
    EXPECT_EQ(RHitObjectManager::BulletList().size(), 2u);
    ExpectNear(moving->GetPosition(), {5, 1, 0});
    Ruvan::RUnitManager::ResumeTime();

    Ruvan::RUnitManager::isGameOverPoped() = true;
    Frames(3);
    EXPECT_EQ(RHitObjectManager::BulletList().size(), 1u);
    EXPECT_EQ(RHitObjectManager::PoolCount(1), 1);
    ExpectNear(moving->GetPosition(), {5, 1, 0});
    Ruvan::RUnitManager::isGameOverPoped() = false;
    Frames(1);
    // One frame at speed 10 is 0.2, so the frozen frames are not made up for afterwards.
    ExpectNear(moving->GetPosition(), {5, 1, 0.2f});
}

TEST_F(HitObjectManagerTest, APoppedObjectStartsFromItsTemplateAndNeutralValuesAndOldHoldersLetGo) {
    SetRows({Row(1)});
    const auto prefab = Ruvan::RAssetManager::LoadPrefab("MagicBall");
    ASSERT_NE(prefab, nullptr);
    Target* owner = MakeTarget({0, 0, -10}, Clan::Player);
    RHitObject* used = Shot(owner, 1, {5, 1, 0});
    // Taken while the object is in its first life, which is the only life it will answer for.
    const Ruvan::RHitObjectHandle holder(used);
    // From here to the reference point, the values are changed so that anything carried over into
    // the next life would show.
    used->GetTransform()->SetLocalScale({3, 3, 3});
    used->bounce = 2;
    used->SetTargetPos({9, 0, 9});
    used->peakControl = 0.5f;
    used->SetRefPoint({7, 7, 7});
    EXPECT_EQ(holder.Get(), used);
    used->MarkDespawn();
    Frames(1);
    EXPECT_EQ(holder.Get(), nullptr);  // back in the pool

    RHitObject* reused = RHitObjectManager::FetchHitObject(1);
    ASSERT_EQ(reused, used);
    reused->SetPosition({-2, 1, 4});
    EXPECT_EQ(reused->GetTransform()->GetLocalScale(), prefab->GetTransform().GetLocalScale());
    EXPECT_EQ(reused->bounce, 0);
    EXPECT_FLOAT_EQ(reused->peakControl, 1.0f);
    // With neither point set in this life, both read as the object's position, not as the (9, 0,
    // 9) and (7, 7, 7) of the last one.
    ExpectNear(reused->GetTargetPos(), {-2, 1, 4});
    ExpectNear(reused->GetRefPoint(), {-2, 1, 4});
    // In use again, but another life: the old holder does not follow it.
    EXPECT_TRUE(reused->IsInUse());
    // The address and the in-use state both match again, so the handle must be comparing something
    // that changes with each life.
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(Ruvan::RHitObjectHandle(reused).Get(), reused);
}

TEST_F(HitObjectManagerTest, ATypeWithoutARowGivesNothingAndAMissingTemplateFallsBack) {
    auto row = Row(7);
    row.prefabName = "NoSuchTemplate";
    SetRows({row});
    Target* owner = MakeTarget({0, 0, -10}, Clan::Player);
    EXPECT_EQ(RHitObjectManager::CreateHitObject(owner, 99), nullptr);
    EXPECT_TRUE(log_.Contains("RHitObjectData has no row with the key 99"));
    EXPECT_EQ(RHitObjectManager::CreateHitObject(nullptr, 7), nullptr);

    RHitObject* h = Shot(owner, 7, {5, 1, 0});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetObject()->GetName(), "EmptyBullet");
    Frames(1);
    ExpectNear(h->GetPosition(), {5, 1, 0.2f});  // it still moves by its row
}

TEST_F(HitObjectManagerTest, TheFactoryByTypeFillsFromTheRowAndTheOwner) {
    auto row = Row(7, Shape::Cube, MoveType::Tracking);
    row.size = {1, 2, 3};
    row.angle = 45;
    row.attackSpeed = 0.5f;
    row.trackLevel = 0.4f;
    row.subItem = 20900;
    row.subItemCount = 3;
    row.TargetCount = 2;
    auto aimed = Row(8);
    aimed.TargetType = 3;
    SetRows({row, aimed});
    Target* enemy = MakeTarget({0, 0, 10}, Clan::Enemy);
    // Set before the object is made, because the object takes the owner's state over at that
    // moment.
    enemy->unitState.isPhantom = true;

    RHitObject* h = RHitObjectManager::CreateHitObject(enemy, 7);
    EXPECT_EQ(h->clanType, Clan::Enemy);
    EXPECT_EQ(h->ownerUID, enemy->ID);
    EXPECT_TRUE(h->isOwnerPhantom);
    EXPECT_EQ(h->targetClanType, Clan::Player);  // the opponents
    EXPECT_FLOAT_EQ(h->speed, 10.0f);
    EXPECT_FLOAT_EQ(h->attackSpeed, 0.5f);
    EXPECT_FLOAT_EQ(h->trackingLevel, 0.4f);
    EXPECT_EQ(h->colliderData.colliderType, Shape::Cube);
    EXPECT_EQ(h->colliderData.moveType, MoveType::Tracking);
    EXPECT_EQ(h->colliderData.size, Vector3(1, 2, 3));
    EXPECT_EQ(h->colliderData.subItemType, 20900);
    EXPECT_EQ(h->colliderData.subItemCount, 3);
    EXPECT_EQ(h->colliderData.targetCount, 2);
    EXPECT_EQ(h->colliderData.ItemType, 0);
    // The target side depends on the row: this one asks for both sides, where the first row's
    // default picks the side opposite the owner.
    EXPECT_EQ(RHitObjectManager::CreateHitObject(enemy, 8)->targetClanType, Clan::All);
}

// Sides are told by the clan of the owner. Both clean-ups only flag, so the list is empty after
// the next step and not before.
TEST_F(HitObjectManagerTest, CleanUpsFlagTheirObjects) {
    SetRows({Row(1)});
    Target* hero = MakeTarget({0, 0, -10}, Clan::Player);
    Target* enemy = MakeTarget({0, 0, 30}, Clan::Enemy);
    RHitObject* ours = Shot(hero, 1, {5, 1, 0});
    RHitObject* theirs = Shot(enemy, 1, {-5, 1, 0});
    RHitObjectManager::DestroyAllEnemyHitObjects();
    EXPECT_FALSE(ours->NeedDespawn());
    EXPECT_TRUE(theirs->NeedDespawn());
    RHitObjectManager::CleanAll();
    EXPECT_TRUE(ours->NeedDespawn());
    Frames(1);
    EXPECT_TRUE(RHitObjectManager::BulletList().empty());
}

}  // namespace
