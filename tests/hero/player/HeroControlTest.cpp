#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "framework/ui/RUIManager.h"
#include "hero/stats/NumAlgorithm.h"
#include "screens/hud/UIGamingPage.h"
#include "tests/hero/support/HeroFixture.h"
#include "tests/support/VectorAsserts.h"
#include "units/arena/MapBoundary.h"

namespace {

using namespace hero_test;
using Ruvan::MapBoundary;
using Ruvan::NumAlgorithm;
using testing_support::ExpectNear;

const Vector2 kDown{540, 500};

class HeroControlTest : public HeroFixture {
  protected:
    void UseJoystick(bool floating) {
        Controls().IsJoystick = true;
        Controls().SetJoystickMovable(floating);
    }
    void UseCoordinates(int sensitivity) {
        Controls().IsJoystick = false;
        Controls().Sensitivity = sensitivity;
    }
    // The finger comes down, then drags by `by` screen pixels.
    void Drag(Vector2 by, Vector2 from = kDown) {
        Down(from);
        Frame(InputFrame().TouchMove(0, from + by));
    }
    engine::AnimationLayer& Body() { return *hero_->GetAnimation()->Layer(0); }
};

struct JoystickCase {
    std::string name;
    bool floating;
    float deflection;  // of the base's radius, to the right
    bool dizzy;
    bool frozen;
    float share;  // of the hero's speed, signed along +x
};

class JoystickModeTest : public HeroControlTest, public testing::WithParamInterface<JoystickCase> {};

// Both joysticks: a creeping zone up to 0.382 of the radius that starts at 30 % of the speed, full
// speed beyond, reversed while dizzy, halved by ice; the marker 1.2 ahead along the stick.
TEST_P(JoystickModeTest, TheStickSetsTheVelocity) {
    const JoystickCase& c = GetParam();
    UseJoystick(c.floating);
    RPlayer::isChaotic() = c.dizzy;
    hero_->_chaosTimer = c.dizzy ? 5.0f : 0.0f;
    hero_->iceDebuff = c.frozen ? 3.0f : 0.0f;
    Drag({c.deflection * kJoystickRadius, 0});
    const float speed = NumAlgorithm::GetSpeed(0.0f) * (c.frozen ? 0.5f : 1.0f);
    ExpectNear(hero_->GetVelocity(), {speed * c.share, 0, 0}, 1e-3f);
    EXPECT_TRUE(hero_->unitState.isInWalking);
    ExpectNear(hero_->GetMoveDir(), {c.share > 0 ? 1.0f : -1.0f, 0, 0});
    ExpectNear(hero_->TargetPoint->GetPosition(), {1.2f * c.deflection, 0.1f, 8}, 1e-3f);
    EXPECT_TRUE(Body().IsPlaying(hero_->_animRun));
    EXPECT_NE(hero_->GetRunState(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, JoystickModeTest,
    testing::Values(JoystickCase{"FixedHalfTheCreepZone", false, 0.191f, false, false, 0.65f},
                    JoystickCase{"FloatingHalfTheCreepZone", true, 0.191f, false, false, 0.65f},
                    JoystickCase{"FixedAtTheCreepZonesEdge", false, 0.382f, false, false, 1.0f},
                    JoystickCase{"FloatingFull", true, 1.0f, false, false, 1.0f},
                    JoystickCase{"FixedDizzy", false, 1.0f, true, false, -1.0f},
                    JoystickCase{"FloatingFrozen", true, 0.5f, false, true, 1.0f}),
    [](const testing::TestParamInfo<JoystickCase>& info) { return info.param.name; });

// A stick back at its centre while the finger stays down stops the hero in its stance.
TEST_F(HeroControlTest, AStickAtItsCentreStopsTheHero) {
    UseJoystick(false);
    Drag({kJoystickRadius, 0});
    Frame(InputFrame().TouchMove(0, kDown));
    ExpectNear(hero_->GetVelocity(), {0, 0, 0});
    EXPECT_FALSE(hero_->unitState.isInWalking);
    EXPECT_TRUE(Body().IsPlaying(hero_->_animStand));
}

struct RunClipCase {
    std::string name;
    float speedUps;
    Vector2 stick;  // of the radius
    float clipSpeed;
};

class RunClipTest : public HeroControlTest, public testing::WithParamInterface<RunClipCase> {};

// The run clip's speed is the hero's speed over 5, within [0.6, 2], negative while the hero faces
// away from where it runs (it faces the arena's far end in a battle without enemies).
TEST_P(RunClipTest, TheRunClipFollowsTheSpeed) {
    const RunClipCase& c = GetParam();
    UseJoystick(false);
    hero_->speedUps = c.speedUps;
    Drag(c.stick * kJoystickRadius);
    ASSERT_NE(hero_->GetRunState(), nullptr);
    EXPECT_NEAR(hero_->GetRunState()->GetSpeed(), c.clipSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RunClipTest,
                         testing::Values(RunClipCase{"SlowIsHeldAt06", 0.0f, {0.1f, 0}, 0.6f},
                                         RunClipCase{"FastIsHeldAt2", 100.0f, {1, 0}, 2.0f},
                                         // 5.5 along the depth, which goes 1.2 times faster.
                                         RunClipCase{"BackwardsWhenRunningAway", 0.0f, {0, -1}, -1.32f}),
                         [](const testing::TestParamInfo<RunClipCase>& info) { return info.param.name; });

struct CoordinateCase {
    int sensitivity;
    float factor;
};

class CoordinateModeTest : public HeroControlTest, public testing::WithParamInterface<CoordinateCase> {};

// A drag of 100 pixels right and up puts the steering point 3 right of and 4 beyond where the hero
// stood when the finger came down, times (sensitivity - 4) x 0.14 + 1.
TEST_P(CoordinateModeTest, TheDragMovesTheSteeringPoint) {
    const CoordinateCase& c = GetParam();
    UseCoordinates(c.sensitivity);
    Drag({100, 100});
    ExpectNear(hero_->GetAimPos(), {3 * c.factor, 0, 8 + 4 * c.factor}, 1e-3f);
    ExpectNear(hero_->TargetPoint->GetPosition(), hero_->GetAimPos() + Vector3(0, 0.1f, 0), 1e-3f);
    EXPECT_TRUE(hero_->TargetPoint->GetObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Sensitivities, CoordinateModeTest,
                         testing::Values(CoordinateCase{4, 1.0f}, CoordinateCase{8, 1.56f},
                                         CoordinateCase{0, 0.44f}));

// The hero runs at full speed toward the steering point, slows inside 0.5 of it and stops within
// 0.1; the point stays within 0.5 of the arena, and ice halves the speed.
TEST_F(HeroControlTest, TheHeroRunsToTheSteeringPointAndStopsThere) {
    UseCoordinates(4);
    const float speed = NumAlgorithm::GetSpeed(0.0f);
    Drag({100, 0});  // the point 3 to the right
    ExpectNear(hero_->GetVelocity(), {speed, 0, 0}, 1e-3f);
    EXPECT_TRUE(Body().IsPlaying(hero_->_animRun));

    hero_->GetTransform().SetPosition({2.7f, 0, 8});
    Frame();
    ExpectNear(hero_->GetVelocity(), {(1.8f * 0.3f + 0.1f) * speed, 0, 0}, 1e-3f);
    hero_->iceDebuff = 2.0f;
    Frame();
    ExpectNear(hero_->GetVelocity(), {(1.8f * 0.3f + 0.1f) * speed * 0.5f, 0, 0}, 1e-3f);
    hero_->GetTransform().SetPosition({2.95f, 0, 8});
    Frame();
    ExpectNear(hero_->GetVelocity(), {0, 0, 0});

    for (const Vector2 far : {Vector2(5000, 5000), Vector2(-5000, -5000)}) {
        Lift();
        Drag(far, {540, 960});
        const Vector3 aim = hero_->GetAimPos();
        const bool up = far.x > 0;
        EXPECT_FLOAT_EQ(aim.x, up ? MapBoundary::MaxX + 0.5f : MapBoundary::MinX - 0.5f);
        EXPECT_FLOAT_EQ(aim.z, up ? MapBoundary::MaxZ + 0.5f : MapBoundary::MinZ - 0.5f);
    }
}

// The desktop mouse is a finger too; in coordinate mode its position steers.
TEST_F(HeroControlTest, TheMouseButtonIsAFinger) {
    UseCoordinates(4);
    Frame(InputFrame().MouseMove({300, 300}).MouseDown(0));
    EXPECT_TRUE(hero_->IsTouch());
    Frame(InputFrame().MouseMove({400, 300}));
    ExpectNear(hero_->GetAimPos(), {3, 0, 8}, 1e-3f);
    Frame(InputFrame().MouseUp(0));
    EXPECT_FALSE(hero_->IsTouch());
    EXPECT_TRUE(hero_->IsPrepareMeleeAttack());
}

// A lift: the hero stops, the marker hides (unless an item is being aimed), the HUD's item grid
// comes back, and the lift waits for an attack step; after the new-wave button it is ignored.
TEST_F(HeroControlTest, ALiftStopsTheHeroAndWaitsForTheAttackStep) {
    Ruvan::RUIManager::OpenUI(Ruvan::RUIManager::UINameEnum::UIGamingPage);
    Ruvan::UIGamingPage* page = Ruvan::UIGamingPage::Instance();
    ASSERT_NE(page, nullptr);
    RUnitManager::isInBattle() = false;  // no attack step runs
    UseJoystick(false);
    Drag({kJoystickRadius, 0});
    EXPECT_TRUE(page->IsItemGridFaded());
    EXPECT_TRUE(hero_->TargetPoint->GetObject().ActiveSelf());
    Lift();
    ExpectNear(hero_->GetVelocity(), {0, 0, 0});
    EXPECT_FALSE(hero_->unitState.isInWalking);
    EXPECT_FALSE(page->IsItemGridFaded());
    EXPECT_FALSE(hero_->TargetPoint->GetObject().ActiveSelf());
    EXPECT_TRUE(Body().IsPlaying(hero_->_animStand));
    EXPECT_EQ(hero_->GetRunState(), nullptr);
    Frames(1.0f);
    EXPECT_TRUE(hero_->IsPrepareMeleeAttack()) << "kept until an attack step takes it";

    hero_->skipOneMeleeAttack = true;
    RPlayer::isUsingItem() = true;
    Drag({kJoystickRadius, 0});
    Lift();
    EXPECT_FALSE(hero_->IsPrepareMeleeAttack());
    EXPECT_FALSE(hero_->skipOneMeleeAttack);
    EXPECT_TRUE(hero_->TargetPoint->GetObject().ActiveSelf());
}

// A held sword comes up on the lift out of a run (the joystick stops the hero itself when the
// finger leaves it, so the run goes on to the lift only toward a steering point).
TEST_F(HeroControlTest, TheLiftRaisesTheSwordOutOfARun) {
    RUnitManager::isInBattle() = false;
    UseCoordinates(4);
    Hold(kShortSword);
    Drag({100, 0});
    Lift();
    EXPECT_TRUE(Body().IsPlaying(hero_->_animStandMelee));
    EXPECT_EQ(Played("raise_sword"), 1);
}

// Immobile or electrified, the hero neither moves nor turns, whatever the finger does.
TEST_F(HeroControlTest, AnImmobileOrElectrifiedHeroStaysPut) {
    UseJoystick(false);
    hero_->GetTransform().SetForward({1, 0, 0});
    for (const bool electrified : {false, true}) {
        RPlayer::isImmobile() = !electrified;
        hero_->elecDebuff = electrified ? 5.0f : 0.0f;
        Drag({kJoystickRadius, 0});
        ExpectNear(hero_->GetVelocity(), {0, 0, 0});
        ExpectNear(Facing(*hero_), {1, 0, 0});
        Lift();
    }
}

}  // namespace
