// Standing, turning, surprise and growing up.

#include <gtest/gtest.h>

#include "npcs/growing/RGrowingNPC.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

class StanceTest : public BehaviourFixture {};

TEST_F(StanceTest, StandingWhileIdleLeavesTheVelocity) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetVelocity({1, 0, 0});
    RunTask(*unit, "ActionStand");
    Frame();
    EXPECT_EQ(unit->GetVelocity(), Vector3(0.0f));
    EXPECT_TRUE(Plays(*unit, unit->animIdle));
    unit->SetVelocity({1, 0, 0});
    Frame();
    EXPECT_EQ(unit->GetVelocity(), Vector3(1, 0, 1.2f * 0.0f));
}

TEST_F(StanceTest, LookingAtTheTargetTurnsOnlyWhenAlerted) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    engine::BehaviourTree& tree = RunTask(*unit, "ActionLookAtTarget");
    Frame();
    Frame();
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
    EXPECT_NEAR(unit->GetTransform().GetForward().z, -1.0f, 1e-6f);

    unit->SetAlert({5, 0, 20});
    Frames(2);
    // One smoothing step of the facing: from -z a sixteenth of the way round toward +x.
    EXPECT_NEAR(unit->GetTransform().GetForward().x, 0.065f, 0.005f);
}

TEST_F(StanceTest, LookingForwardTurnsEachSideTowardItsAdvanceALittleEachTick) {
    for (Clan clan : {Clan::Enemy, Clan::Player}) {
        Ruvan::RNPC* unit = Kuchi({0, 0, 20}, clan);
        unit->GetTransform().SetForward({1, 0, 0});
        RunTask(*unit, "ActionLookForward");
        Frame();
        const float want = clan == Clan::Enemy ? -1.0f : 1.0f;
        const float first = unit->GetTransform().GetForward().z * want;
        EXPECT_GT(first, 0.0f);
        EXPECT_LT(first, 0.9f);
        Frame();
        EXPECT_GT(unit->GetTransform().GetForward().z * want, first);
    }
}

TEST_F(StanceTest, SurpriseLastsUntilTheAlertRunsOut) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetAlert({3, 0, 20});
    engine::BehaviourTree& tree = RunOnce(*unit, "ActionSurprise");
    Frame({unit});
    EXPECT_TRUE(unit->surprised);
    EXPECT_EQ(unit->GetVelocity(), Vector3(0.0f));
    EXPECT_TRUE(Plays(*unit, unit->animSurprise));
    Frames(30, {unit});
    // The look-at over 0.1 s is done; the clip (0.5 s) has ended with no idle after it.
    EXPECT_NEAR(unit->GetTransform().GetForward().x, 1.0f, 1e-3f);
    EXPECT_FALSE(TaskOf<engine::ActionTask>(tree).IsRunning());
    EXPECT_FALSE(Plays(*unit, unit->animIdle));
    EXPECT_TRUE(unit->surprised);
    int frames = 30;
    while (unit->GetIsAlert()) {
        EXPECT_TRUE(unit->surprised);
        Frame({unit});
        ++frames;
    }
    EXPECT_FALSE(unit->surprised);
    EXPECT_EQ(frames, 150);
}

TEST_F(StanceTest, GrowingPlaysItsClipOnceAndFailsWhenGrown) {
    // A sprout with a player and a tree owner; a Kuchi's hurt clip (0.4 s) is its growth.
    const engine::ClipRef clip = Kuchi({0, 0, 30})->animHurt;
    engine::SceneObject* o = World().CreateObject("Sprout");
    auto* player = o->AddComponent<engine::AnimationPlayer>();
    auto* owner = o->AddComponent<engine::BehaviourTreeOwner>();
    auto* unit = o->AddComponent<Ruvan::RGrowingNPC>();
    unit->animPlayer = player;
    unit->animGrow = clip;
    // Growing succeeds while it grows; once grown it fails and the
    // unit shows surprise instead.
    owner->SwitchTree(engine::BehaviourTreeLoader::ParseText(
        "Grow", R"({"root": {"type": "Selector", "children": [{"type": "Action", "task": "ActionGrow"},
                                                                 {"type": "Action", "task": "ActionSurprise"}]}})"));
    Frame();
    engine::AnimationState* grow = player->GetState(clip);
    ASSERT_NE(grow, nullptr);
    Frames(5);
    // Entered on every tick: neither restarted nor given a second callback.
    EXPECT_NEAR(grow->GetTime(), 6 * kFrame, 1e-4f);
    EXPECT_FALSE(unit->isGrewUp);
    EXPECT_FALSE(unit->surprised);
    Frames(20);
    EXPECT_TRUE(unit->isGrewUp);
    EXPECT_TRUE(unit->surprised);
}

}  // namespace
}  // namespace behaviour_test
