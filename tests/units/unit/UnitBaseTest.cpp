#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Preferences.h"
#include "hero/player/RPlayer.h"
#include "screens/effects/LightData.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/support/UnitFixture.h"

namespace {

using namespace unit_test;
using Ruvan::RUnit;
using Ruvan::RUnitManager;
using testing_support::ExpectNear;

// A unit whose death marks it dead (so it dies once) and plays a death animation of `deathAnim`
// seconds, or despawns at once.
class DyingUnit : public RUnit {
  public:
    void Die() override {
        RUnit::Die();
        ++deaths;
        unitState.isDead = true;
        _dieAnimTimer = deathAnim;
        _quickDespawn = quick;
    }
    void DieCallback() override {
        RUnit::DieCallback();
        ++callbacks;
    }
    int deaths = 0;
    int callbacks = 0;
    float deathAnim = 0.0f;
    bool quick = false;
};

class UnitBaseTest : public UnitFixture {};

TEST_F(UnitBaseTest, InitializeReadsTheOwnEmissionOnceAndPreparesMaterialsAndBody) {
    RUnit* unit = MakeUnit({0, 0, 10});
    EXPECT_EQ(unit->GetStartColor(), engine::Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_TRUE(unit->IsCustomLight());
    EXPECT_TRUE(unit->IsMeshShadow());
    const auto body = unit->meshList.front()->GetMaterial(0);
    const auto shadow = unit->meshList.front()->GetMaterial(1);
    EXPECT_TRUE(body->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(body->GetVector("_SecondLightDir"), engine::Vector4(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(body->GetFloat("_SecondLightBrightness"), 0.3f);
    EXPECT_FLOAT_EQ(shadow->GetFloat("_ShadowHeight"), 0.1f);
    EXPECT_FLOAT_EQ(shadow->GetFloat("_ShadowOffset"), 1.0f);
    EXPECT_EQ(shadow->GetVector("_ShadowDirection"), engine::Vector4(-0.3f, 0.5f, 0, 0));
    const engine::Rigidbody* rigidbody = unit->GetRigidbody();
    ASSERT_NE(rigidbody, nullptr);
    EXPECT_FALSE(rigidbody->GetUseGravity());
    EXPECT_EQ(rigidbody->GetConstraints(), engine::kFreezePositionY | engine::kFreezeRotation);
    EXPECT_FLOAT_EQ(rigidbody->GetMass(), 30.0f);  // the multiplier set afterwards sets it again
    EXPECT_FALSE(unit->unitState.isInvincible);

    // Taken again from the pool: a tint of the last life is not taken for its own colour.
    body->SetColor("_EmissionColor", {1, 0, 0, 1});
    unit->unitFlag = 0x1000;  // phantom
    unit->Initialize();
    EXPECT_EQ(unit->GetStartColor(), engine::Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(Emission(*unit), engine::Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_TRUE(unit->unitState.isPhantom);
    unit->unitFlag = 0x2000;
    unit->Initialize();
    EXPECT_FALSE(unit->unitState.isPhantom);
}

struct ElementCase {
    const char* name;
    float fire, elec, ice;
    float fireResist, elecResist, iceResist;
    float fireDebuff, elecDebuff, iceDebuff;
    float healthLost;
};

// At most one element, fire before electric before ice, even when the first is resisted; a
// negative resistance doubles the hit. Every hit here does 5.
TEST_F(UnitBaseTest, OneElementAtMostFireBeforeElectricBeforeIce) {
    const ElementCase cases[] = {
        {"fire wins over ice", 2, 0, 3, 0, 0, 0, 2, 0, 0, 5},
        {"resisted fire blocks ice", 2, 0, 3, 2, 0, 0, 0, 0, 0, 5},
        {"electric before ice", 0, 1, 3, 0, 0, 0, 0, 0.6f, 0, 5},
        {"electric equal to resistance still shocks", 0, 4, 0, 0, 4, 0, 0, 0.5f, 0, 5},
        {"fire weakness doubles", 2, 0, 0, -1, 0, 0, 3, 0, 0, 10},
        {"ice weakness doubles", 0, 0, 1, 0, 0, -2, 0, 0, 3, 10},
        {"electric weakness doubles", 0, 2, 0, 0, -1, 0, 0, 0.8f, 0, 10},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RUnit* unit = MakeUnit({0, 0, 10});
        unit->fireResist = c.fireResist;
        unit->elecResist = c.elecResist;
        unit->iceResist = c.iceResist;
        Ruvan::RHitObject hit = Hit(5);
        hit.fireDamage = c.fire;
        hit.elecDamage = c.elec;
        hit.iceDamage = c.ice;
        EXPECT_TRUE(unit->DealDamage(hit));
        EXPECT_NEAR(unit->fireDebuff, c.fireDebuff, 1e-5f);
        EXPECT_NEAR(unit->elecDebuff, c.elecDebuff, 1e-5f);
        EXPECT_NEAR(unit->iceDebuff, c.iceDebuff, 1e-5f);
        EXPECT_NEAR(100.0f - unit->GetHP(), c.healthLost, 1e-5f);
        EXPECT_EQ(unit->GetFireEffect() != nullptr, c.fireDebuff > 0);
        EXPECT_EQ(unit->GetElecEffect() != nullptr, c.elecDebuff > 0);
        EXPECT_EQ(unit->GetIceEffect() != nullptr, c.iceDebuff > 0);
    }
}

TEST_F(UnitBaseTest, DebuffsTintAttachTheirEffectAndAShockStopsTheWalk) {
    RUnit* unit = MakeUnit({0, 0, 10});
    unit->SetVelocity({1, 0, 1});
    EXPECT_TRUE(unit->unitState.isInWalking);
    ExpectNear(unit->GetVelocity(), {1, 0, 1.2f});  // depth is 1.2 times faster

    Ruvan::RHitObject shock = Hit(1);
    shock.elecDamage = 1;
    unit->DealDamage(shock);
    EXPECT_FALSE(unit->unitState.isInWalking);
    EXPECT_EQ(unit->GetVelocity(), Vector3(0));
    EXPECT_EQ(Emission(*unit), unit->GetStartColor());  // a shock does not tint

    Ruvan::RHitObject burn = Hit(1);
    burn.fireDamage = 3;
    unit->DealDamage(burn);
    engine::ParticleSystem* fire = unit->GetFireEffect();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetTransform().GetParent(), &unit->GetTransform());
    ExpectNear(fire->GetTransform().GetLocalPosition(), {0, Ruvan::RHitObjectManager::MELEE_HEIGHT, 0});
    EXPECT_EQ(Emission(*unit), engine::Color(0.6f, 0, 0, 1));

    // A shorter burn leaves the longer one; a longer one replaces it; the effect stays the one.
    burn.fireDamage = 2;
    unit->DealDamage(burn);
    EXPECT_FLOAT_EQ(unit->fireDebuff, 3.0f);
    burn.fireDamage = 5;
    unit->DealDamage(burn);
    EXPECT_FLOAT_EQ(unit->fireDebuff, 5.0f);
    EXPECT_EQ(unit->GetFireEffect(), fire);

    // A flash while burning is reddish and gives way to the burning colour.
    unit->MeshFlash();
    EXPECT_EQ(Emission(*unit), engine::Color(1, 0.5f, 0.5f, 1));
    Live(*unit, 0.15f, 0.05f);
    EXPECT_EQ(Emission(*unit), engine::Color(0.6f, 0, 0, 1));

    unit->ClearAllDebuffs();
    EXPECT_FALSE(unit->HasDebuff());
    EXPECT_EQ(unit->GetFireEffect(), nullptr);
    EXPECT_EQ(unit->GetElecEffect(), nullptr);
    EXPECT_EQ(Emission(*unit), unit->GetStartColor());
}

struct TickCase {
    int newGamePlus;
    Clan clan;
    float perTick;
};

// Burning ticks once a second, 1 a tick in the first pass, later n + 1 for the player's side and
// n x 3 for the rest; the flames wind down in the last second and go when the burning ends.
TEST_F(UnitBaseTest, BurningTicksOnceASecondByNewGamePlus) {
    const TickCase cases[] = {{0, Clan::Enemy, 1},
                              {0, Clan::Player, 1},
                              {2, Clan::Enemy, 6},
                              {2, Clan::Player, 3},
                              {1, Clan::Enemy, 3}};
    for (const TickCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "new game plus " << c.newGamePlus << ", clan " << static_cast<int>(c.clan));
        RUnitManager::NewGamePlusCount() = c.newGamePlus;
        RUnit* unit = MakeUnit({0, 0, 10}, c.clan);
        Ruvan::RHitObject burn = Hit(0);
        burn.fireDamage = 3;
        unit->DealDamage(burn);
        Live(*unit, 2.0f, 0.25f);
        EXPECT_FLOAT_EQ(unit->GetHP(), 100.0f - 2 * c.perTick);
        EXPECT_TRUE(unit->GetFireEffect()->IsEmitting());
        Live(*unit, 0.25f, 0.25f);  // less than a second left
        EXPECT_FALSE(unit->GetFireEffect()->IsEmitting());
        Live(*unit, 0.75f, 0.25f);
        EXPECT_FLOAT_EQ(unit->GetHP(), 100.0f - 3 * c.perTick);
        EXPECT_NE(unit->GetFireEffect(), nullptr);
        Live(*unit, 0.25f, 0.25f);
        EXPECT_EQ(unit->GetFireEffect(), nullptr);
        EXPECT_FLOAT_EQ(unit->GetHP(), 100.0f - 3 * c.perTick);
        EXPECT_EQ(Emission(*unit), unit->GetStartColor());
    }
    EXPECT_FALSE(PopupsWithText("3").empty());  // the last tick shows its amount
}

// The push of a knockback of 1 is 2 x the weight factor: 1 at weight 30, more when lighter.
TEST_F(UnitBaseTest, KnockbackByWeightNeverReplacedByAWeakerPush) {
    const std::pair<float, float> factors[] = {{1, 1.935f}, {10, 1.5f},   {20, 1.2f},
                                               {30, 1.0f},  {60, 0.571f}, {100, 0.397f}};
    for (const auto& [weight, factor] : factors) {
        SCOPED_TRACE(weight);
        RUnit* unit = MakeUnit({0, 0, 10});
        unit->SetWeight(weight);
        unit->Knockback({1, 0, 0}, 1.0f);
        EXPECT_NEAR(glm::length(unit->GetForce()), 2.0f * factor, 1e-3f);
        EXPECT_FLOAT_EQ(unit->GetForceTimer(), 0.5f);
    }

    RUnit* unit = MakeUnit({0, 0, 10});
    unit->Knockback({1, 0, 0}, 2.0f);  // strength 4
    unit->Knockback({0, 0, 1}, 1.5f);  // strength 3: kept out
    EXPECT_EQ(unit->GetForce(), Vector3(4, 0, 0));
    unit->Knockback({0, 0, 1}, 2.5f);  // strength 5: replaces it
    EXPECT_EQ(unit->GetForce(), Vector3(0, 0, 5));
    unit->AddForce({1, 0, 0});  // always adds
    EXPECT_EQ(unit->GetForce(), Vector3(1, 0, 5));

    RUnit* immovable = MakeUnit({0, 0, 10});
    immovable->SetWeight(0.0f);
    immovable->Knockback({1, 0, 0}, 10.0f);
    EXPECT_EQ(immovable->GetForce(), Vector3(0));
}

TEST_F(UnitBaseTest, APushFadesToNothingOverHalfASecond) {
    RUnit* unit = MakeUnit({0, 0, 10});
    unit->Knockback({1, 0, 0}, 1.0f);
    unit->MoveLogic();
    // After one physics step of 0.02 s: 2 x (0.48 / 0.5)^2.
    EXPECT_NEAR(unit->GetRigidbody()->GetVelocity().x, 2.0f * 0.9216f, 1e-4f);
    for (int step = 1; step < 25; ++step)
        unit->MoveLogic();
    EXPECT_NEAR(unit->GetRigidbody()->GetVelocity().x, 0.0f, 1e-4f);  // 0.5 s on
    unit->MoveLogic();
    unit->MoveLogic();
    EXPECT_EQ(unit->GetForce(), Vector3(0));

    // A bomb pushes along the ground away from where it went off.
    engine::SceneObject* blast = World().CreateObject("Blast");
    Ruvan::RHitObject bomb = Hit(0, MoveType::Explosion);
    bomb.Init(blast, 99);
    bomb.speed = 0;
    bomb.knockback = 2;
    bomb.colliderData.targetCount = 5;
    bomb.colliderData.colliderType = Ruvan::RHitObjectManager::ColliderTypeEnum::Sphere;
    ASSERT_TRUE(bomb.IsBomb());
    RUnit* near = MakeUnit({3, 1, 4});
    near->Knockback(bomb);
    ExpectNear(near->GetForce(), Vector3(0.6f, 0, 0.8f) * 4.0f);
}

TEST_F(UnitBaseTest, HealthCapsAndDiesOnceAtOneHundredthOrBelow) {
    auto* unit = MakeUnit<DyingUnit>({0, 0, 10});
    unit->SetHP(500.0f);
    EXPECT_FLOAT_EQ(unit->GetHP(), 100.0f);
    unit->SetHP(2.01f);
    EXPECT_TRUE(unit->DealDamage(Hit(2.0f)));
    EXPECT_NEAR(unit->GetHP(), 0.01f, 1e-5f);
    EXPECT_EQ(unit->deaths, 1);
    auto* other = MakeUnit<DyingUnit>({0, 0, 12});
    other->SetHP(0.02f);
    EXPECT_EQ(other->deaths, 0);
    other->SetHP(0.01f);
    EXPECT_EQ(other->deaths, 1);
    unit->SetHP(-3.0f);  // no lower bound, and no second death
    EXPECT_FLOAT_EQ(unit->GetHP(), -3.0f);
    EXPECT_EQ(unit->deaths, 1);
}

// The number shown is the damage cut to a whole number, one more when only a hair is missing.
TEST_F(UnitBaseTest, DamageNumbersShowTheWholeDamage) {
    const std::pair<float, const char*> cases[] = {{7.995f, "8"}, {7.5f, "7"}, {0.999f, "1"}, {12.0f, "12"}};
    for (const auto& [damage, shown] : cases) {
        SCOPED_TRACE(shown);
        RUnit* unit = MakeUnit({0, 0, 10});
        EXPECT_TRUE(unit->DealDamage(Hit(damage)));
        const auto popups = PopupsWithText(shown);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups.front()->GetName(), "TextPopup");
        Runtime().RunFor(1.5f, 0.05f);  // gone again
    }

    RUnitManager::showDamageNumber() = false;
    MakeUnit({0, 0, 10})->DealDamage(Hit(3.0f));
    EXPECT_EQ(PopupCount(), 0);
}

TEST_F(UnitBaseTest, DamageNumbersFollowThePreferenceWrittenAsShownWhenAbsent) {
    ASSERT_FALSE(engine::Preferences::HasKey("DamageNumber"));
    RUnitManager::Instance();
    EXPECT_EQ(engine::Preferences::GetInt("DamageNumber", -1), 1);
    EXPECT_TRUE(RUnitManager::showDamageNumber());

    engine::Preferences::SetInt("DamageNumber", 0);
    RUnitManager::Instance()->Awake();
    EXPECT_FALSE(RUnitManager::showDamageNumber());
}

TEST_F(UnitBaseTest, TheHerosDefenceCanTakeAHitToNothing) {
    auto* hero = MakeUnit<Ruvan::RPlayer>({0, 0, 8}, Clan::Player);
    ASSERT_EQ(Ruvan::RPlayer::Instance(), hero);
    hero->defense = 3;
    EXPECT_FALSE(hero->DealDamage(Hit(2.0f)));
    EXPECT_FLOAT_EQ(hero->GetHP(), 100.0f);
    EXPECT_EQ(PopupCount(), 0);

    hero->meleeDefense = 2;
    EXPECT_TRUE(hero->DealDamage(Hit(7.0f, MoveType::Melee)));  // 7 - 3 - 2
    EXPECT_FLOAT_EQ(hero->GetHP(), 98.0f);
}

// A swing of the hero from behind is critical: twice the damage, five times with an assassin
// level, shown large and still.
TEST_F(UnitBaseTest, TheHerosBlowFromBehindIsCriticalAndMayStealCoins) {
    auto* hero = MakeUnit<Ruvan::RPlayer>({0, 0, 8}, Clan::Player);
    RUnit* monster = MakeUnit({0, 0, 10});  // faces +z
    Ruvan::RHitObject swing = Hit(3.0f, MoveType::Melee);
    swing.ownerUID = hero->ID;
    swing.dir = {0, 0, 1};
    monster->DealDamage(swing);
    EXPECT_FLOAT_EQ(monster->GetHP(), 94.0f);
    const auto critical = PopupsWithText("6");
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_EQ(critical.front()->GetName(), "TextPopupCritical");

    hero->assassin = 1;
    monster->DealDamage(swing);
    EXPECT_FLOAT_EQ(monster->GetHP(), 79.0f);

    swing.dir = {0, 0, -1};  // from the front
    monster->DealDamage(swing);
    EXPECT_FLOAT_EQ(monster->GetHP(), 76.0f);
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), 0);

    hero->stealing = 1.0f;
    monster->DealDamage(swing);
    EXPECT_GE(Ruvan::DropItemManager::GetCoinsDropped(), 1);
    EXPECT_LE(Ruvan::DropItemManager::GetCoinsDropped(), 2);
    EXPECT_FALSE(Ruvan::DropItemManager::IsAllDropDone());

    // Another unit's swing is neither critical nor a theft.
    swing.ownerUID = hero->ID + 1000;
    swing.dir = {0, 0, 1};
    const int coins = Ruvan::DropItemManager::GetCoinsDropped();
    monster->DealDamage(swing);
    EXPECT_FLOAT_EQ(monster->GetHP(), 70.0f);
    EXPECT_EQ(Ruvan::DropItemManager::GetCoinsDropped(), coins);
}

// A monster that came in from beyond the far edge never walks back out past the nearest depth it
// has reached; inside the arena the far edge is the limit.
TEST_F(UnitBaseTest, TheDepthRatchetAndTheArenaClamp) {
    RUnit* monster = MakeUnit({8, 0, 40}, Clan::Enemy, false);
    engine::Transform& t = monster->GetTransform();
    monster->RUnitFixedUpdate();
    ExpectNear(t.GetPosition(), {6, 0, 40});
    t.SetPosition({0, 0, 38});
    monster->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(monster->GetMyZMax(), 38.0f);
    t.SetPosition({0, 0, 39});
    monster->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(t.GetPosition().z, 38.0f);
    t.SetPosition({0, 0, 30});
    monster->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(monster->GetMyZMax(), 36.0f);
    t.SetPosition({0, 0, 37});
    monster->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(t.GetPosition().z, 36.0f);
    t.SetPosition({0, 0, -2});
    monster->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(t.GetPosition().z, 0.0f);

    RUnit* friendUnit = MakeUnit({8, 2, -1}, Clan::Player, false);
    friendUnit->RUnitFixedUpdate();
    ExpectNear(friendUnit->GetTransform().GetPosition(), {6, 2, 0});
    friendUnit->GetTransform().SetPosition({0, 0, 50});
    friendUnit->SetIsLimitArea(false);
    friendUnit->RUnitFixedUpdate();
    EXPECT_FLOAT_EQ(friendUnit->GetTransform().GetPosition().z, 50.0f);
}

TEST_F(UnitBaseTest, TakeOffAndLandingMoveTheHeightPerPhysicsStep) {
    RUnit* unit = MakeUnit({0, 0, 10});
    EXPECT_TRUE(unit->IsOnGround());
    unit->TakeOff(2.0f, 0.5f);
    EXPECT_FALSE(unit->IsOnGround());
    unit->MoveLogic();
    EXPECT_FLOAT_EQ(unit->GetTransform().GetPosition().y, 0.5f);  // the full step from the ground
    for (int step = 0; step < 200; ++step)
        unit->MoveLogic();
    EXPECT_GT(unit->GetTransform().GetPosition().y, 1.9f);
    unit->Landing(0.5f);
    for (int step = 0; step < 400; ++step)
        unit->MoveLogic();
    EXPECT_TRUE(unit->IsOnGround());
    EXPECT_FLOAT_EQ(unit->GetTransform().GetPosition().y, 0.0f);
}

TEST_F(UnitBaseTest, ACorpseAtRestLosesItsCollidersSinksAndIsFlaggedBelowMinusThree) {
    auto* unit = MakeUnit<DyingUnit>({0, 0, 10});
    unit->deathAnim = 0.15f;
    unit->SetHP(0.0f);
    const auto dead = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Runtime().Step(0.1f);
            unit->RDeadUnitUpdate();
        }
    };
    dead(1);  // the death animation is still playing
    EXPECT_TRUE(unit->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(unit->callbacks, 0);
    dead(1);
    EXPECT_EQ(unit->callbacks, 1);
    EXPECT_FALSE(unit->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_NEAR(unit->GetTransform().GetPosition().y, -0.2f, 1e-4f);  // 2 a second
    EXPECT_FLOAT_EQ(unit->meshList.front()->GetMaterial(1)->GetFloat("_ShadowHeight"), -1.0f);
    dead(13);
    EXPECT_FALSE(unit->NeedDespawn());
    dead(2);
    EXPECT_TRUE(unit->NeedDespawn());
    EXPECT_EQ(unit->callbacks, 1);
}

TEST_F(UnitBaseTest, AMovingCorpseKeepsItsCollidersForThreeSecondsAndOneWithoutABodyNeverSinks) {
    auto* moving = MakeUnit<DyingUnit>({0, 0, 10});
    moving->SetHP(0.0f);
    moving->GetRigidbody()->SetVelocity({1, 0, 0});
    auto* fixed = MakeUnit<DyingUnit>({0, 0, 20}, Clan::Enemy, false);
    fixed->GetObject().AddComponent<engine::CapsuleCollider>();
    fixed->SetHP(0.0f);
    auto* quick = MakeUnit<DyingUnit>({0, 0, 30});
    quick->quick = true;
    quick->SetHP(0.0f);
    const auto dead = [&](float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.5f) {
            Runtime().Step(0.5f);
            moving->GetRigidbody()->SetVelocity({1, 0, 0});
            for (RUnit* u : {static_cast<RUnit*>(moving), static_cast<RUnit*>(fixed)})
                u->RDeadUnitUpdate();
        }
    };
    quick->RDeadUnitUpdate();
    EXPECT_TRUE(quick->NeedDespawn());
    EXPECT_FLOAT_EQ(quick->GetTransform().GetPosition().y, 0.0f);

    dead(3.0f);
    EXPECT_TRUE(moving->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    dead(0.5f);
    EXPECT_FALSE(moving->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    dead(16.5f);
    EXPECT_TRUE(fixed->GetObject().GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_FLOAT_EQ(fixed->GetTransform().GetPosition().y, 0.0f);
    EXPECT_FALSE(fixed->NeedDespawn());
    dead(0.5f);
    EXPECT_TRUE(fixed->NeedDespawn());  // after 20 s
}

// Near a map light the unit is lit from it and its shadow points away; the default light and
// shadow fade back in toward the light's reach and take over beyond it.
TEST_F(UnitBaseTest, TheNearestMapLightTurnsTheLightAndTheShadow) {
    engine::SceneObject* lamp = World().CreateObject("Lamp");
    lamp->GetTransform().SetPosition({0, 1, 10});
    auto* light = lamp->AddComponent<Ruvan::LightData>();
    light->range = 10.0f;
    light->intensity = 2.0f;
    light->color = {1, 0, 0, 1};
    engine::SceneObject* far = World().CreateObject("FarLamp");
    far->GetTransform().SetPosition({0, 1, 40});
    RUnitManager::Lights() = {{far, far->AddComponent<Ruvan::LightData>()}, {lamp, light}};

    RUnit* close = MakeUnit({0, 0, 13});
    close->RUnitUpdate();
    const float d = std::sqrt(10.0f);
    auto body = close->meshList.front()->GetMaterial(0);
    auto shadow = close->meshList.front()->GetMaterial(1);
    EXPECT_EQ(body->GetVector("_SecondLightDir"), engine::Vector4(0, 1, -3, 0));
    EXPECT_NEAR(body->GetFloat("_SecondLightBrightness"), (9.0f - d) * 2.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(body->GetFloat("_MainLightBrightness"), d / 9.0f, 1e-4f);
    EXPECT_EQ(body->GetColor("_SecondLightColor"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(shadow->GetVector("_ShadowDirection"), engine::Vector4(0, 3, 0, 0));
    EXPECT_NEAR(shadow->GetFloat("_ShadowAlpha"), 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(shadow->GetFloat("_ShadowRange"), 9.0f);

    close->GetTransform().SetPosition({0, 1, 19.5f});  // d 9.5: the outer band
    close->RUnitUpdate();
    EXPECT_EQ(body->GetVector("_SecondLightDir"), engine::Vector4(0, 0, 1, 0));
    EXPECT_NEAR(body->GetFloat("_SecondLightBrightness"), 0.5f * 0.3f, 1e-4f);
    EXPECT_NEAR(shadow->GetFloat("_ShadowAlpha"), 0.5f * 0.25f, 1e-4f);

    close->GetTransform().SetPosition({0, 1, 24});  // beyond the lamp's reach
    close->RUnitUpdate();
    EXPECT_FLOAT_EQ(body->GetFloat("_SecondLightBrightness"), 0.3f);
    EXPECT_FLOAT_EQ(shadow->GetFloat("_ShadowAlpha"), 0.25f);
    EXPECT_FLOAT_EQ(shadow->GetFloat("_ShadowRange"), 10.0f);
}

// The collider the searches ask for is the one GetComponent finds, through every change of the
// object's colliders after Initialize.
TEST_F(UnitBaseTest, TheFirstColliderFollowsTheObjectsColliders) {
    RUnit* unit = MakeUnit({0, 0, 10});
    engine::SceneObject& object = unit->GetObject();
    const auto same = [&] { EXPECT_EQ(unit->FirstCollider(), object.GetComponent<engine::Collider>()); };
    same();
    engine::Collider* first = object.GetComponent<engine::Collider>();
    ASSERT_NE(first, nullptr);
    object.AddComponent<engine::SphereCollider>();  // a later one does not come first
    same();
    EXPECT_EQ(unit->FirstCollider(), first);
    World().Destroy(first);  // pending: the next one is first already
    same();
    Runtime().Step(0.1f);  // gone
    same();
    EXPECT_NE(unit->FirstCollider(), nullptr);

    RUnit* bare = MakeUnit({0, 0, 20}, Clan::Enemy, false);
    EXPECT_EQ(bare->FirstCollider(), nullptr);
    bare->GetObject().AddComponent<engine::BoxCollider>();  // added after Initialize
    EXPECT_EQ(bare->FirstCollider(), bare->GetObject().GetComponent<engine::Collider>());
    EXPECT_NE(bare->FirstCollider(), nullptr);
}

}  // namespace
