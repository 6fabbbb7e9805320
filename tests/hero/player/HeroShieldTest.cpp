#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "tests/hero/support/HeroFixture.h"
#include "units/events/GameEventManager.h"

namespace {

using namespace hero_test;
using Clan = Ruvan::RUnitManager::ClanTypeEnum;
using Shape = RHitObjectManager::ColliderTypeEnum;
using MoveType = RHitObjectManager::MoveTypeEnum;

// A shield of the tests whose row also gives luck, to see its columns go when it breaks.
constexpr std::int32_t kLuckyShield = 20490;
constexpr std::int32_t kCounterShieldEvent = 10008;

class HeroShieldTest : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        if (HasFatalFailure()) return;
        Ruvan::RItemDataData shield = *Ruvan::RDataSaver::RItemDataDic().TryGet(kRoundShield);
        shield.RItemType = kLuckyShield;
        shield.LuckUps = 1.0f;
        PutItems({shield});
        PutHitObjects({Row(RPlayer::kDizzyHitType, Shape::Sphere, MoveType::Linear)});
        monster_ = Monster({0, 0, 12}, 1.0f);
    }

    engine::BoxCollider* Shield() const { return hero_->GetObject().GetComponent<engine::BoxCollider>(); }
    engine::Collider* Body() const { return hero_->GetObject().GetComponent<engine::CapsuleCollider>(); }

    // An enemy hit object of that type with `damage`, flying along `dir`.
    RHitObject* Hit(std::int32_t type, float damage, Vector3 dir = {0, 0, -1}) {
        RHitObject* h = RHitObjectManager::CreateHitObject(monster_, type);
        EXPECT_NE(h, nullptr);
        h->SetPosition({0, 1, 9});
        h->dir = dir;
        h->attackDamage = damage;
        h->knockback = 0.0f;
        return h;
    }
    // The shield raised `ago` seconds before now.
    std::shared_ptr<RWeapon> Raise(std::int32_t id, float ago) {
        hero_->EquipMeleeWeapon(Make(id));
        hero_->RaiseShield();
        hero_->_shieldTimer = Now() - ago;
        return hero_->meleeWeapon;
    }
    void Events() {
        auto* events = World().CreateObject("Events")->AddComponent<Ruvan::GameEventManager>();
        if (const auto table =
                Ruvan::RAssetManager::LoadConfig<Ruvan::RGameEventData>(Ruvan::RGameEventData::kAssetName))
            Ruvan::RDataSaver::RGameEventDataDic().Fill(table->dataArray);
        events->Load();
    }

    Ruvan::RUnit* monster_ = nullptr;
};

// Within 0.2 s of raising, a shot on the shield turns round unharmed; later it is blocked and
// costs its damage in durability, which extra health shows.
TEST_F(HeroShieldTest, TheParryWindowThenTheBlock) {
    struct Case {
        float ago;
        bool countered;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.19f, true}, Case{0.21f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.ago);
        const auto shield = Raise(kRoundShield, c.ago);
        const float durability = shield->durability;
        EXPECT_FLOAT_EQ(hero_->GetExHP(), durability);
        RHitObject* shot = Hit(weapon_test::kShotType, 2.0f);
        EXPECT_EQ(hero_->BeCollide(shot, Shield()), !c.countered);
        EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
        EXPECT_EQ(shot->clanType == Clan::Player, c.countered);
        EXPECT_FLOAT_EQ(shield->durability, c.countered ? durability : durability - 2.0f);
        EXPECT_FLOAT_EQ(hero_->GetExHP(), shield->durability);
        hero_->LowerShield(true);
    }
    EXPECT_EQ(Played(RPlayer::kCounterShieldSound), 2);
    EXPECT_EQ(Played(RPlayer::kHitShieldSound), 2);
}

// The coin shield drops a coin on each block and 1 to 3 on a parry, twice as many with luck.
TEST_F(HeroShieldTest, TheCoinShieldPaysOut) {
    Raise(RPlayer::kCoinShield, 0.5f);
    int before = Ruvan::DropItemManager::GetCoinsDropped();
    hero_->BeCollide(Hit(weapon_test::kShotType, 1.0f), Shield());
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped() - before, 1);
    for (const float luck : {0.0f, 20.0f}) {
        SCOPED_TRACE(luck);
        hero_->luckUps = luck;
        hero_->_shieldTimer = Now();
        before = Ruvan::DropItemManager::GetCoinsDropped();
        EXPECT_FALSE(hero_->BeCollide(Hit(weapon_test::kShotType, 1.0f), Shield()));
        const int coins = Ruvan::DropItemManager::GetCoinsDropped() - before;
        // With luck 20 the chance of doubling is 110 in 100.
        EXPECT_GE(coins, luck > 0.0f ? 2 : 1);
        EXPECT_LE(coins, 6);
        if (luck > 0.0f) {
            EXPECT_EQ(coins % 2, 0);
        }
    }
}

// A beam in the parry window ends on the shield without harm; touches and traps likewise, with no
// parry clip.
TEST_F(HeroShieldTest, AHitThatCannotTurnEndsOnTheShield) {
    const auto shield = Raise(kRoundShield, 0.05f);
    const float durability = shield->durability;
    RHitObject* beam = Hit(weapon_test::kBeamType, 2.0f);
    beam->colliderData.targetCount = 1;
    EXPECT_TRUE(hero_->BeCollide(beam, Shield()));
    EXPECT_EQ(Played(RPlayer::kCounterShieldSound), 1) << "the beam's parry clip and sound";
    // A lingering area that hits any number of units is a touch.
    RHitObject* touch = Hit(weapon_test::kShotType, 2.0f);
    touch->colliderData.targetCount = 0;
    EXPECT_TRUE(hero_->BeCollide(touch, Shield()));
    EXPECT_EQ(Played(RPlayer::kCounterShieldSound), 1);
    EXPECT_EQ(touch->clanType, Clan::Enemy);
    EXPECT_FLOAT_EQ(shield->durability, durability);
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
}

// A shield that breaks leaves as an unequipped one: the hand empty, no model, the collider off,
// its columns taken back and no extra health.
TEST_F(HeroShieldTest, ABreakingShieldLeavesTheHand) {
    const auto shield = Raise(kLuckyShield, 0.5f);
    ASSERT_NE(hero_->GetCurrentWeapon(), nullptr);
    EXPECT_FLOAT_EQ(hero_->luckUps, 1.0f);
    shield->durability = 3.0f;
    EXPECT_TRUE(hero_->BeCollide(Hit(weapon_test::kShotType, 5.0f), Shield()));
    EXPECT_EQ(hero_->meleeWeapon, Ruvan::RItemManager::GetNoWeapon());
    EXPECT_EQ(hero_->GetCurrentWeapon(), nullptr);
    EXPECT_FALSE(Shield()->IsEnabled());
    EXPECT_FALSE(RPlayer::isMeleeAttack());
    EXPECT_FLOAT_EQ(hero_->luckUps, 0.0f);
    EXPECT_FLOAT_EQ(hero_->GetExHP(), 0.0f);
    EXPECT_EQ(Played(RPlayer::kShieldBrokenSound), 1);
}

// Behind a raised shield a swing from the front half misses the body; one from behind hurts.
TEST_F(HeroShieldTest, TheShieldCoversTheBodyFromTheFront) {
    Raise(kRoundShield, 0.5f);
    // The hero faces +z: a swing travelling -z comes from the front.
    EXPECT_FALSE(hero_->BeCollide(Hit(weapon_test::kSwingType, 2.0f, {0, 0, -1}), Body()));
    EXPECT_FALSE(hero_->BeCollide(Hit(weapon_test::kSwingType, 2.0f, {1, 0, 0}), Body())) << "at 90 degrees";
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
    EXPECT_TRUE(hero_->BeCollide(Hit(weapon_test::kSwingType, 2.0f, {0, 0, 1}), Body()));
    EXPECT_FLOAT_EQ(hero_->GetHP(), 8.0f);
    // A shot is not a swing: the shield covers only itself.
    EXPECT_TRUE(hero_->BeCollide(Hit(weapon_test::kShotType, 2.0f, {0, 0, -1}), nullptr));
    EXPECT_FLOAT_EQ(hero_->GetHP(), 6.0f);
}

// A hit on the body: the wave's hurt statistics, the flash, the killer of a lethal hit; another
// side's hit is ignored.
TEST_F(HeroShieldTest, ABodyHitCountsForTheWave) {
    RHitObject* friendly = Hit(weapon_test::kShotType, 3.0f);
    friendly->targetClanType = Clan::Enemy;
    EXPECT_FALSE(hero_->BeCollide(friendly, Body()));

    EXPECT_TRUE(hero_->BeCollide(Hit(weapon_test::kShotType, 3.0f), Body()));
    EXPECT_TRUE(RUnitManager::IsHurtInWave());
    EXPECT_FLOAT_EQ(RUnitManager::NumHPHurtInWave(), 3.0f);
    EXPECT_TRUE(hero_->unitState.isBeHit);
    EXPECT_GT(hero_->GetFlashTimer(), 0.0f);
    engine::SceneObject* kuchi = RUnitManager::CreateNPC(Clan::Enemy, 200, {0, 0, 12});
    ASSERT_NE(kuchi, nullptr);
    RHitObject* lethal = Hit(weapon_test::kShotType, 9.0f);
    lethal->ownerUID = kuchi->GetComponent<Ruvan::RNPC>()->ID;
    EXPECT_TRUE(hero_->BeCollide(lethal, Body()));
    EXPECT_TRUE(hero_->unitState.isDead);
    EXPECT_EQ(RUnitManager::KillerUnitType(), 200);
}

// While the force field is on every hit only pushes: no damage, block or dizziness.
TEST_F(HeroShieldTest, TheForceFieldOnlyPushes) {
    hero_->EnableForceField(5.0f);
    RHitObject* shot = Hit(weapon_test::kShotType, 3.0f);
    shot->knockback = 2.0f;
    EXPECT_TRUE(hero_->BeCollide(shot, Body()));
    EXPECT_TRUE(hero_->BeCollide(Hit(RPlayer::kDizzyHitType, 0.0f), Body()));
    EXPECT_FLOAT_EQ(hero_->GetHP(), 10.0f);
    EXPECT_FALSE(RPlayer::isChaotic());
    EXPECT_GT(hero_->GetForceTimer(), 0.0f);
}

// The dizzy hit reverses the controls for 5 s unless ring 20702 is worn.
TEST_F(HeroShieldTest, TheDizzyHitUnlessTheRingIsWorn) {
    Wear({RPlayer::kAntiDizzyRing});
    EXPECT_TRUE(hero_->BeCollide(Hit(RPlayer::kDizzyHitType, 0.0f), Body()));
    EXPECT_FALSE(RPlayer::isChaotic());
    Wear({});
    EXPECT_TRUE(hero_->BeCollide(Hit(RPlayer::kDizzyHitType, 0.0f), Body()));
    EXPECT_TRUE(RPlayer::isChaotic());
    EXPECT_FLOAT_EQ(hero_->_chaosTimer, 5.0f);
    EXPECT_TRUE(hero_->DizzyStars->GetObject().ActiveSelf());
    EXPECT_TRUE(hero_->HasDebuff());
    EXPECT_EQ(Played(RPlayer::kDizzySound), 1);
}

// A fresh shock knocks both held weapons to the ground about half of the time; a hero already
// electrified never loses them.
TEST_F(HeroShieldTest, AFreshShockDropsTheWeaponsHalfOfTheTime) {
    engine::Random::Seed(22);
    const auto trial = [this](bool electrified) {
        hero_->Initialize();
        hero_->EquipRangeWeapon(Make(kMagicWand));
        hero_->EquipMeleeWeapon(Make(kShortSword));
        hero_->elecDebuff = electrified ? 1.0f : 0.0f;
        RHitObject* shock = Hit(weapon_test::kShotType, 0.0f);
        shock->elecDamage = 1.0f;
        hero_->BeCollide(shock, Body());
        return hero_->rangeWeapon == Ruvan::RItemManager::GetNoWeapon();
    };
    int dropped = 0;
    for (int i = 0; i < 200; ++i)
        dropped += trial(false) ? 1 : 0;
    EXPECT_GT(dropped, 70);
    EXPECT_LT(dropped, 130);
    EXPECT_EQ(Ruvan::DropWeaponManager::GroundItems().size(), static_cast<std::size_t>(2 * dropped));
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(trial(true));
}

// The first parry of all slows time and shows its tip 0.2 s later; later parries do not.
TEST_F(HeroShieldTest, TheFirstParrySlowsTime) {
    Events();
    Ruvan::GameEventManager* events = Ruvan::GameEventManager::Instance();
    ASSERT_NE(events, nullptr);
    ASSERT_FALSE(events->IsDone(kCounterShieldEvent));
    Raise(kRoundShield, 0.0f);
    EXPECT_FALSE(hero_->BeCollide(Hit(weapon_test::kShotType, 1.0f), Shield()));
    EXPECT_TRUE(events->IsDone(kCounterShieldEvent));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(RUnitManager::_timeScaleTimer(), 0.15f);
    RUnitManager::SetTimeScale(1.0f);
    RUnitManager::_timeScaleTimer() = 0.0f;
    EXPECT_FALSE(hero_->BeCollide(Hit(weapon_test::kShotType, 1.0f), Shield()));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
