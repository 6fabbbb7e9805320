/*
 * Checks how totems, dummies and the statue are built, shoot, take hits and die. The tests fill
 * slots through the unit manager with Place, act on the unit it returns, then read the results
 * from shared state: the sounds noted in played_, the scene's root objects, the bullet list, the
 * slots and the kill count. No frame is stepped here, so what is checked has to happen inside the
 * call itself. SetUp empties the slots first, because the tests reuse the same slot numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/totems/Dummy.h"
#include "npcs/totems/GuardianTotem.h"
#include "npcs/totems/LightTotem.h"
#include "npcs/totems/MagmaTotem.h"
#include "npcs/totems/MoaiStatue.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"

namespace npc_test {
namespace {

using Ruvan::RHitObjectManager;
using testing_support::ExpectNear;

// Type numbers handed to Manager::CreateTotem; the two dummies take theirs from Ruvan::Dummy
// instead.
constexpr int kLightTotem = 10101;
constexpr int kMagmaTotem = 10102;
constexpr int kGuardianTotem = 10103;
constexpr int kMoaiStatue = 10111;

class TotemTest : public NpcFixture {
  protected:
    void SetUp() override {
        NpcFixture::SetUp();
        Manager::DestroyAllNPC(true);  // the slots of a run
    }
    // Returns null both when the slot stayed empty and when the unit in it is of another class, so
    // the cast is what proves the class. A failed creation is only noted here, so callers must
    // test the pointer before using it.
    template <typename T>
    T* Place(int type, int slot) {
        EXPECT_TRUE(Manager::CreateTotem(type, slot));
        return dynamic_cast<T*>(Manager::TotemSlots()[static_cast<std::size_t>(slot)].totem.Get());
    }
    bool Played(const std::string& sound) const {
        return std::find(played_.begin(), played_.end(), sound) != played_.end();
    }
    // Live effects of that name.
    int Effects(const std::string& name) {
        int n = 0;
        // Only active root objects count: an effect parented to another object or switched off
        // would be missed.
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == name) ++n;
        return n;
    }
    // The newest shot is taken to be the last in the list; null means there are no shots.
    Ruvan::RHitObject* LastShot() {
        const auto& shots = RHitObjectManager::BulletList();
        return shots.empty() ? nullptr : shots.back();
    }
};

TEST_F(TotemTest, EachClassComesFromItsRowAndTemplate) {
    EXPECT_NE(Place<Ruvan::LightTotem>(kLightTotem, 0), nullptr);
    EXPECT_NE(Place<Ruvan::MagmaTotem>(kMagmaTotem, 1), nullptr);
    EXPECT_NE(Place<Ruvan::GuardianTotem>(kGuardianTotem, 2), nullptr);
    // Frees slots 0 to 2 for the second group: the statue goes in 0, straw in 1 and wood in 2.
    Manager::DestroyAllNPC(true);
    EXPECT_NE(Place<Ruvan::MoaiStatue>(kMoaiStatue, 0), nullptr);
    for (int type : {Ruvan::Dummy::kStraw, Ruvan::Dummy::kWood}) {
        Ruvan::Dummy* dummy = Place<Ruvan::Dummy>(type, type == Ruvan::Dummy::kStraw ? 1 : 2);
        ASSERT_NE(dummy, nullptr);
        EXPECT_NE(dummy->weapon, nullptr) << "its blast";
    }
}

TEST_F(TotemTest, AShootingTotemIsNeverHurtAndLeavesWithoutTouchingItsSlot) {
    auto* totem = Place<Ruvan::LightTotem>(kLightTotem, 0);
    ASSERT_NE(totem, nullptr);
    for (MoveType move : {MoveType::Linear, MoveType::Melee, MoveType::Explosion}) {
        Ruvan::RHitObject hit = Hit(50.0f, move);
        EXPECT_FALSE(totem->BeCollide(&hit, nullptr));
    }
    EXPECT_FLOAT_EQ(totem->GetHP(), totem->GetMaxHP());
    EXPECT_FALSE(totem->GetIsAlert());

    // Read before the death, so the later check shows that removing the totem adds no kill.
    const int killed = Manager::KillCount();
    totem->Die();
    EXPECT_TRUE(totem->unitState.isDead);
    EXPECT_TRUE(totem->NeedDespawn());
    EXPECT_FALSE(totem->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(Effects(Ruvan::LightTotem::kDestroyEffect), 1);
    EXPECT_EQ(Manager::TotemSlots()[0].totem.Get(), totem) << "the pop-up that removed it clears its slot";
    EXPECT_EQ(Manager::KillCount(), killed);
    totem->Die();
    EXPECT_EQ(Effects(Ruvan::LightTotem::kDestroyEffect), 1) << "once";
}

TEST_F(TotemTest, TotemsShootOnlyWhenAlertedAndTheLightTotemFromHeightTwo) {
    auto* light = Place<Ruvan::LightTotem>(kLightTotem, 0);
    ASSERT_NE(light, nullptr);
    // Must come before SetAlert, since the empty list is what shows that an unalerted totem holds
    // fire.
    light->Attack();
    EXPECT_EQ(LastShot(), nullptr) << "not alerted";

    const Vector3 at = light->GetTransform().GetPosition();
    const Vector3 target = at + Vector3(3, 4, 4);  // higher than the shot height
    light->SetAlert(target);
    light->Attack();
    Ruvan::RHitObject* shot = LastShot();
    ASSERT_NE(shot, nullptr);
    // The start lies 0.3 along the line to the target, then its height is replaced by 2. For the
    // offset (3, 4, 4), of length about 6.40, that moves it about 0.14 in x and 0.19 in z. The
    // direction is then measured from this changed start.
    Vector3 start = at + 0.3f * glm::normalize(target - at);
    start.y = 2.0f;
    ExpectNear(shot->firePos, start);
    ExpectNear(shot->dir, glm::normalize(target - start));
    EXPECT_EQ(shot->ownerUID, light->ID);

    auto* guardian = Place<Ruvan::GuardianTotem>(kGuardianTotem, 1);
    ASSERT_NE(guardian, nullptr);
    const Vector3 low = guardian->GetTransform().GetPosition() + Vector3(0, 0, 5);
    guardian->SetAlert(low);
    guardian->Attack();
    // Without a new shot, the checks below would read the light totem's.
    ASSERT_NE(LastShot(), shot);
    const Vector3 from = guardian->GetTransform().GetPosition() + Vector3(0, 2.1f, 0);
    ExpectNear(LastShot()->firePos, from);
    // The target is raised to the shot height.
    ExpectNear(LastShot()->dir,
               glm::normalize(Vector3(low.x, RHitObjectManager::STANDARD_HEIGHT, low.z) - from));
}

TEST_F(TotemTest, ACloseBlowOnADummyNearTheTowerWarnsAndAShotDoesNot) {
    auto* dummy = Place<Ruvan::Dummy>(Ruvan::Dummy::kStraw, 0);
    ASSERT_NE(dummy, nullptr);
    struct Blow {
        float z;
        MoveType move;
        bool warns;
    };
    // The limit is exclusive: a melee blow warns at 12.9 but not at 13.0. The linear shot at 5.0
    // is well inside and still silent, so the kind of hit matters as well as the distance. One
    // dummy takes all four blows without healing, so its health must outlast them.
    for (const Blow& b : {Blow{5.0f, MoveType::Linear, false}, Blow{12.9f, MoveType::Melee, true},
                          Blow{13.0f, MoveType::Melee, false}, Blow{5.0f, MoveType::Explosion, true}}) {
        played_.clear();
        dummy->GetObject().GetTransform().SetPosition({0, 0, b.z});
        const float before = dummy->GetHP();
        Ruvan::RHitObject hit = Hit(0.5f, b.move);
        EXPECT_TRUE(dummy->BeCollide(&hit, nullptr));
        EXPECT_LT(dummy->GetHP(), before);
        EXPECT_EQ(Played(Ruvan::Dummy::kWarningSound), b.warns) << "z " << b.z;
    }
}

TEST_F(TotemTest, ADestroyedStrawDummyBreaksBlastsAndFreesItsSlotAtOnce) {
    auto* dummy = Place<Ruvan::Dummy>(Ruvan::Dummy::kStraw, 0);
    ASSERT_NE(dummy, nullptr);
    // Death follows from the health reaching zero, with no hit or call to Die needed.
    dummy->SetHP(0.0f);
    EXPECT_TRUE(dummy->unitState.isDead);
    EXPECT_EQ(Effects(Ruvan::Dummy::kStrawBreakEffect), 1);
    ASSERT_NE(LastShot(), nullptr);
    EXPECT_EQ(LastShot()->ownerUID, dummy->ID);
    EXPECT_TRUE(Played(Ruvan::Dummy::kBlastSound));
    EXPECT_EQ(Manager::TotemSlots()[0].totem.Get(), nullptr);
    // Filling the slot again proves it is free for use, not merely that its reference reads null.
    EXPECT_TRUE(Manager::CreateTotem(kMoaiStatue, 0));
    dummy->Die();
    EXPECT_EQ(Effects(Ruvan::Dummy::kStrawBreakEffect), 1) << "once";
}

TEST_F(TotemTest, TheStatueTakesHitsAndShattersOnce) {
    auto* statue = Place<Ruvan::MoaiStatue>(kMoaiStatue, 0);
    ASSERT_NE(statue, nullptr);
    Ruvan::RHitObject hit = Hit(100.0f, MoveType::Melee);
    EXPECT_TRUE(statue->BeCollide(&hit, nullptr));
    EXPECT_TRUE(statue->unitState.isDead);
    EXPECT_EQ(Effects(Ruvan::MoaiStatue::kBrokenEffect), 1);
    EXPECT_EQ(Effects(Ruvan::MoaiStatue::kBurstEffect), 1);
    // Breaking the statue, even by a blow, does not count as a kill.
    EXPECT_EQ(Manager::KillCount(), 0);
}

}  // namespace
}  // namespace npc_test
