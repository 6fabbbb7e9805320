#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "npcs/tower/StoneTower.h"
#include "tests/npcs/support/NpcFixture.h"
#include "tests/support/VectorAsserts.h"

namespace npc_test {
namespace {

using Ruvan::RHitObject;
using Ruvan::RHitObjectManager;
using Ruvan::StoneTower;
using testing_support::ExpectNear;

constexpr float kDt = 0.02f;

// The run's tower from its row and template at (0, 0, 5), facing -z, with its range of 6; the
// hero at (0, 0, 8), inside it.
class StoneTowerTest : public NpcFixture {
  protected:
    void SetUp() override {
        NpcFixture::SetUp();
        tower_ = Manager::CreateStoneTower();
        ASSERT_NE(tower_, nullptr);
        hero_ = dynamic_cast<Ruvan::RPlayer*>(Manager::CreatePlayer());
        ASSERT_NE(hero_, nullptr);
        hero_->Initialize();
        log_.Clear();
    }

    // Frames of the engine; the battle loop steps the tower among the player's side.
    void Live(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt)
            Runtime().Step(kDt);
    }
    // Live hit objects of a type.
    static std::vector<RHitObject*> Shots(int type) {
        std::vector<RHitObject*> found;
        for (RHitObject* h : RHitObjectManager::BulletList())
            if (h->hitObjectType == type && !h->NeedDespawn()) found.push_back(h);
        return found;
    }
    int Played(const std::string& sound) const {
        return static_cast<int>(std::count(played_.begin(), played_.end(), sound));
    }
    // Live objects of that name anywhere in the scene.
    int Objects(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == name) ++n;
        return n;
    }
    // Living guards of the tower.
    static std::vector<Ruvan::RNPC*> Guards() {
        std::vector<Ruvan::RNPC*> guards;
        for (const auto& ref : Manager::FriendList())
            if (auto* unit = dynamic_cast<Ruvan::RNPC*>(ref.Get());
                unit != nullptr && unit->RUnitType == StoneTower::kGuardType && !unit->unitState.isDead)
                guards.push_back(unit);
        return guards;
    }
    static float Yaw(const Vector3& centre, const Vector3& at) {
        const Vector3 d = at - centre;
        float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
        return yaw < 0.0f ? yaw + 360.0f : yaw;
    }

    StoneTower* tower_ = nullptr;
    Ruvan::RPlayer* hero_ = nullptr;
};

// Each rune item sets its level to 1 or raises it by 1, shows the range and lays out the signs.
TEST_F(StoneTowerTest, RuneItemsSetOrRaiseTheirLevels) {
    struct Case {
        int item;
        std::int32_t StoneTower::*level;
        int afterTwo;
        const char* sign;
    };
    const Case cases[] = {
        {30067, &StoneTower::zoneMod1, 1, "RuneMod1"},
        {30068, &StoneTower::zoneReset, 2, "RuneReset"},
        {30069, &StoneTower::zoneOverclock, 1, "RuneOverclock"},
        {30070, &StoneTower::zoneExtend, 1, "RuneExtend"},
        {30071, &StoneTower::zoneOverload, 1, "RuneOverload"},
        {30072, &StoneTower::reactiveArmor, 2, "RuneReactiveArmor"},
        {30073, &StoneTower::zoneDeathTrap, 1, "RuneDeathTrap"},
        {30074, &StoneTower::guardianDrone, 2, "RuneGuardianDrone"},
        {30075, &StoneTower::forcedRecall, 2, "RuneForcedRecall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tower_->Initialize(*Ruvan::RDataSaver::RUnitDataDic().TryGet(Manager::kStoneTowerType));
        EXPECT_FALSE(tower_->EffectRange->GetObject().ActiveSelf());
        hero_->ObtainAnItem(c.item, false, false);
        hero_->ObtainAnItem(c.item, false, false);
        EXPECT_EQ(tower_->*c.level, c.afterTwo);
        EXPECT_TRUE(tower_->EffectRange->GetObject().ActiveSelf());
        ASSERT_EQ(tower_->Runes().size(), 1u);
        EXPECT_EQ(tower_->Runes()[0]->GetName(), c.sign);
        EXPECT_EQ(tower_->IsDeathTrapCharged(), c.item == 30073);
        EXPECT_EQ(tower_->AlertRing->GetObject().ActiveSelf(), c.item == 30073);
    }
}

// The signs lie flat in an arc 16 degrees apart, centred on the side opposite the tower's forward.
TEST_F(StoneTowerTest, SignsFormAnArcOppositeTheTowersForward) {
    tower_->zoneMod1 = 1;
    tower_->zoneReset = 1;
    tower_->ResetRuneSigns();
    ASSERT_EQ(tower_->Runes().size(), 2u);
    EXPECT_EQ(tower_->Runes()[0]->GetName(), "RuneReset");
    EXPECT_EQ(tower_->Runes()[1]->GetName(), "RuneMod1");
    const Vector3 centre = tower_->GetTransform().GetPosition();
    // The tower faces -z (yaw 180): turned by 188 and 172 degrees the signs stand at yaw 8 and 352.
    const float expected[] = {8.0f, 352.0f};
    for (int i = 0; i < 2; ++i) {
        const engine::Transform& sign = tower_->Runes()[static_cast<std::size_t>(i)]->GetTransform();
        EXPECT_NEAR(Yaw(centre, sign.GetPosition()), expected[i], 1e-3f);
        EXPECT_NEAR(glm::length(Vector3(sign.GetPosition().x, 0, sign.GetPosition().z - centre.z)), 3.5f,
                    1e-4f);
        EXPECT_NEAR(sign.GetPosition().y, 0.1f, 1e-4f);
        EXPECT_NEAR(std::abs(sign.GetForward().y), 1.0f, 1e-4f) << "lying flat";
    }
    // Laid out again, the old signs go.
    const engine::Ref<engine::SceneObject> old = tower_->Runes()[1];
    tower_->zoneMod1 = 0;
    tower_->ResetRuneSigns();
    Runtime().Step(kDt);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(tower_->Runes().size(), 1u);
}

// Only blows, bound blows and blasts hurt the tower and make it warn; every other hit is taken and
// does nothing.
TEST_F(StoneTowerTest, WhichHitsHurtAndWarn) {
    struct Case {
        MoveType move;
        bool hurts;
    };
    const Case cases[] = {
        {MoveType::Fixed, false},        {MoveType::Linear, false},   {MoveType::Tracking, false},
        {MoveType::Projectile, false},   {MoveType::Melee, true},     {MoveType::Binding, false},
        {MoveType::Binding_Melee, true}, {MoveType::Explosion, true}, {MoveType::Special, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        tower_->SetHP(tower_->GetMaxHP());
        const int warnings = Played(StoneTower::kWarningSound);
        RHitObject hit = Hit(4.0f, c.move);
        EXPECT_TRUE(tower_->BeCollide(&hit, nullptr));
        EXPECT_FLOAT_EQ(tower_->GetHP(), tower_->GetMaxHP() - (c.hurts ? 4.0f : 0.0f));
        EXPECT_EQ(Played(StoneTower::kWarningSound), warnings + (c.hurts ? 1 : 0));
    }
}

// New game plus softens each blow by 2 a pass, never below 1, for that hit only; a harmless blow
// stays harmless.
TEST_F(StoneTowerTest, LaterPassesSoftenBlows) {
    Manager::NewGamePlusCount() = 1;
    for (const auto& [damage, dealt] :
         {std::pair{5.0f, 3.0f}, std::pair{2.0f, 1.0f}, std::pair{0.0f, 0.0f}}) {
        SCOPED_TRACE(damage);
        tower_->SetHP(tower_->GetMaxHP());
        RHitObject hit = Hit(damage, MoveType::Melee);
        tower_->BeCollide(&hit, nullptr);
        EXPECT_FLOAT_EQ(tower_->GetMaxHP() - tower_->GetHP(), dealt);
        EXPECT_FLOAT_EQ(hit.attackDamage, damage) << "the hit object keeps its damage";
    }
}

// Reactive Armor answers every hit of a living enemy with a counter-shot at it, before the test of
// what hurts; not a dead shooter's or another side's.
TEST_F(StoneTowerTest, ReactiveArmorCountersEveryEnemyHit) {
    tower_->reactiveArmor = 2;
    Ruvan::RNPC* shooter = Make(Clan::Enemy, unit_test::kKuchi, {3, 0, 9});
    ASSERT_NE(shooter, nullptr);
    RHitObject bullet = Hit(3.0f, MoveType::Linear);
    bullet.ownerUID = shooter->ID;
    tower_->BeCollide(&bullet, nullptr);
    EXPECT_FLOAT_EQ(tower_->GetHP(), tower_->GetMaxHP()) << "a bullet does not hurt";
    const std::vector<RHitObject*> counters = Shots(20901);
    ASSERT_EQ(counters.size(), 1u);
    const RHitObject& counter = *counters[0];
    ExpectNear(counter.GetPosition(), {0, RHitObjectManager::MELEE_HEIGHT, 5});
    ExpectNear(counter.dir, glm::normalize(Vector3(3, 0, 4)));
    // The tower's damage (2) and the shot's own (2), doubled by the level.
    EXPECT_FLOAT_EQ(counter.attackDamage, 8.0f);
    EXPECT_EQ(counter.targetClanType, Clan::Enemy);

    // Another side's shot, and a dead enemy's, go unanswered.
    RHitObject friendly = Hit(3.0f, MoveType::Melee);
    friendly.ownerUID = hero_->ID;
    tower_->BeCollide(&friendly, nullptr);
    shooter->unitState.isDead = true;
    tower_->BeCollide(&bullet, nullptr);
    EXPECT_EQ(Shots(20901).size(), 1u);
}

// The tower shoots at its alert point from 1.8 above its foot, only while alerted; later passes
// make its shot stronger.
TEST_F(StoneTowerTest, ShotAtTheAlertPoint) {
    ASSERT_NE(tower_->weapon, nullptr);
    tower_->Attack();
    EXPECT_TRUE(RHitObjectManager::BulletList().empty()) << "not alerted";
    tower_->SetAlert({0, 0, 9});
    Manager::NewGamePlusCount() = 2;
    tower_->Attack();
    ASSERT_EQ(RHitObjectManager::BulletList().size(), 1u);
    const RHitObject& shot = *RHitObjectManager::BulletList().back();
    ExpectNear(shot.GetPosition(), {0, 1.8f, 5});
    ExpectNear(shot.dir, glm::normalize(Vector3(0, 1.2f - 1.8f, 4)));
    // The tower's 2 and the pass's + 4 for a shot not of the hero, then times 2 x 3.
    EXPECT_FLOAT_EQ(shot.attackDamage, (2.0f + 4.0f) * 6.0f);
}

// The charged trap triggers on the first enemy the one-a-frame scan finds inside the range and
// fires its blast and burn once, 3.5 s later, even after that enemy has left.
TEST_F(StoneTowerTest, DeathTrapFiresOnce) {
    tower_->zoneDeathTrap = 1;
    tower_->ResetRuneSigns();
    ASSERT_TRUE(tower_->IsDeathTrapCharged());
    Make(Clan::Enemy, unit_test::kKuchi, {0, 0, 20});
    Ruvan::RNPC* near = Make(Clan::Enemy, unit_test::kKuchi, {1, 0, 8});
    Live(kDt);
    EXPECT_FALSE(tower_->IsDeathTrapTriggered()) << "the scan looked at the far one first";
    Live(kDt);
    ASSERT_TRUE(tower_->IsDeathTrapTriggered());
    EXPECT_TRUE(tower_->DangerAlert->GetObject().ActiveSelf());
    near->GetTransform().SetPosition({0, 0, 30});
    Live(3.4f);
    EXPECT_TRUE(Shots(StoneTower::kDeathTrapBlastWeapon).empty());
    Live(0.2f);
    EXPECT_EQ(Shots(23014).size(), 1u);
    EXPECT_EQ(Shots(23015).size(), 1u);
    EXPECT_FALSE(tower_->IsDeathTrapCharged());
    EXPECT_FALSE(tower_->AlertRing->GetObject().ActiveSelf());
    // Not again before the next charge, with the enemy back in the range.
    near->GetTransform().SetPosition({1, 0, 8});
    Live(5.0f);
    EXPECT_FALSE(tower_->IsDeathTrapTriggered());
    EXPECT_TRUE(Shots(StoneTower::kDeathTrapBlastWeapon).empty());
    // The next charge arms it again.
    tower_->ChargePower();
    EXPECT_TRUE(tower_->IsDeathTrapCharged());
    EXPECT_TRUE(tower_->AlertRing->GetObject().ActiveSelf());
}

// Three drones sit 120 degrees apart and turn together at 260 degrees a second; with an enemy in
// the range each fires a beam that is kept alive, and the beams go when none is in range.
TEST_F(StoneTowerTest, DronesOrbitAndBeam) {
    tower_->guardianDrone = 3;
    Live(kDt);
    ASSERT_EQ(tower_->Drones().size(), 3u);
    const Vector3 centre = tower_->GetTransform().GetPosition();
    const float first = Yaw(centre, tower_->Drones()[0]->GetTransform().GetPosition());
    for (int k = 1; k < 3; ++k) {
        const float yaw =
            Yaw(centre, tower_->Drones()[static_cast<std::size_t>(k)]->GetTransform().GetPosition());
        EXPECT_NEAR(std::fmod(yaw - first + 720.0f, 360.0f), 120.0f * static_cast<float>(k), 1e-2f);
    }
    Live(kDt);
    EXPECT_NEAR(
        std::fmod(Yaw(centre, tower_->Drones()[0]->GetTransform().GetPosition()) - first + 360.0f, 360.0f),
        260.0f * kDt, 1e-2f);
    EXPECT_TRUE(tower_->DroneBeams().empty()) << "no enemy in range";

    Ruvan::RNPC* enemy = Make(Clan::Enemy, unit_test::kKuchi, {0, 0, 9});
    enemy->SetMaxHP(1000.0f);  // the beams hurt: it must outlive them here
    enemy->SetHP(1000.0f);
    Live(kDt);
    ASSERT_EQ(tower_->DroneBeams().size(), 3u);
    std::vector<std::int64_t> ids;
    for (std::size_t k = 0; k < 3; ++k) {
        const RHitObject* beam = tower_->DroneBeams()[k].Get();
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->GetTransform()->GetParent(), &tower_->Drones()[k]->GetTransform());
        ids.push_back(beam->ID);
    }
    Live(1.0f);  // longer than a beam lives: each frame keeps it
    ASSERT_EQ(tower_->DroneBeams().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(tower_->DroneBeams()[k].ID(), ids[k]);
    ExpectNear(tower_->DroneBeams()[0]->beamController->trackPos, {0, RHitObjectManager::STANDARD_HEIGHT, 9});
    EXPECT_LT(enemy->GetHP(), 1000.0f) << "the beams hurt";

    enemy->GetTransform().SetPosition({0, 0, 30});
    Live(kDt);
    EXPECT_TRUE(tower_->DroneBeams().empty());
    EXPECT_TRUE(Shots(StoneTower::kDroneBeamWeapon).empty());
}

// With forcedRecall 2, one guard far away and one near: the far one comes back healed, the near
// one stays, two more are made. A guard's body still lying about is no guard.
TEST_F(StoneTowerTest, RecallKeepsTwoGuardsALevel) {
    tower_->forcedRecall = 2;
    Ruvan::RNPC* far = Make(Clan::Player, StoneTower::kGuardType, {4, 0, 25});
    Ruvan::RNPC* near = Make(Clan::Player, StoneTower::kGuardType, {1, 0, 7});
    ASSERT_NE(far, nullptr);
    far->SetHP(1.0f);
    tower_->RecallUnits();
    EXPECT_EQ(Guards().size(), 4u);
    EXPECT_TRUE(tower_->IsInEffectRange(far->GetTransform().GetPosition()));
    EXPECT_FLOAT_EQ(far->GetHP(), far->GetMaxHP());
    ExpectNear(far->GetTransform().GetForward(), {0, 0, 1});
    ExpectNear(near->GetTransform().GetPosition(), {1, 0, 7});
    for (Ruvan::RNPC* guard : Guards())
        EXPECT_TRUE(tower_->IsInEffectRange(guard->GetTransform().GetPosition()));

    near->unitState.isDead = true;
    tower_->RecallUnits();
    EXPECT_EQ(Guards().size(), 4u) << "a new guard for the fallen one";
}

// After a wave the Reset rune heals the hero and every friend below its maximum, the tower too,
// but no corpse.
TEST_F(StoneTowerTest, HealAfterAWave) {
    Ruvan::RNPC* guard = Make(Clan::Player, StoneTower::kGuardType, {1, 0, 7});
    Ruvan::RNPC* fallen = Make(Clan::Player, StoneTower::kGuardType, {2, 0, 7});
    hero_->SetHP(5.0f);
    guard->SetHP(4.0f);
    tower_->SetHP(40.0f);
    fallen->unitState.isDead = true;
    fallen->SetHP(0.0f);
    tower_->HealAllUnits(2);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 7.0f);
    EXPECT_FLOAT_EQ(guard->GetHP(), 6.0f);
    EXPECT_FLOAT_EQ(tower_->GetHP(), 42.0f);
    EXPECT_FLOAT_EQ(fallen->GetHP(), 0.0f);
}

// The Reset rune cleanses the hero at once inside the range, and one friend a frame.
TEST_F(StoneTowerTest, ResetCleansesInsideTheRange) {
    tower_->zoneReset = 1;
    std::vector<Ruvan::RNPC*> friends;
    for (int i = 0; i < 4; ++i)
        friends.push_back(Make(Clan::Player, StoneTower::kGuardType, {static_cast<float>(i) - 2.0f, 0, 7}));
    Ruvan::RNPC* outside = Make(Clan::Player, StoneTower::kGuardType, {0, 0, 20});
    friends.back()->fireDebuff = 3.0f;
    outside->iceDebuff = 3.0f;
    hero_->elecDebuff = 3.0f;
    Live(kDt);
    EXPECT_FALSE(hero_->HasDebuff());
    // Tower, four guards and the one outside: within six frames every friend was looked at.
    Live(6 * kDt);
    EXPECT_FALSE(friends.back()->HasDebuff());
    EXPECT_TRUE(outside->HasDebuff());
}

// The fall happens once: the stone rises from the broken tower, which leaves play; the drones'
// beams go at every call.
TEST_F(StoneTowerTest, FallsOnceIntoItsStone) {
    tower_->guardianDrone = 1;
    Ruvan::RNPC* killer = Make(Clan::Enemy, unit_test::kKuchi, {0, 0, 9});
    Live(kDt);
    ASSERT_EQ(tower_->DroneBeams().size(), 1u);
    RHitObject blow = Hit(100.0f, MoveType::Melee);
    blow.ownerUID = killer->ID;
    tower_->BeCollide(&blow, nullptr);
    EXPECT_TRUE(tower_->unitState.isDead);
    EXPECT_EQ(Manager::KillerUnitType(), unit_test::kKuchi);
    EXPECT_TRUE(tower_->NeedDespawn());
    EXPECT_TRUE(tower_->DroneBeams().empty());
    EXPECT_EQ(Objects(StoneTower::kStoneTemplate), 1);
    EXPECT_EQ(Objects(StoneTower::kBrokenEffect), 1);
    tower_->Die();
    EXPECT_EQ(Objects(StoneTower::kStoneTemplate), 1);
}

}  // namespace
}  // namespace npc_test
