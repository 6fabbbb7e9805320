/*
 * Covers the life of a single tween: when it reads its start value, how it advances under scaled
 * and unscaled time, and how it loops, completes, is killed or restarts. Tweens are built on a
 * probe whose setter counts writes, and the tests step the engine and compare the value with the
 * share of time passed. The fixture leaves the default ease alone, so tests that need exact
 * midpoints set a linear one themselves. Later tests cover what may happen in mid-update: tweens
 * made in a frame, callbacks that kill, destroyed targets and setters that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// A component with one animatable value that counts how often it is written.
class Probe : public engine::Component {
  public:
    float value = 0.0f;
    int writes = 0;
};

class TweenTest : public testing_support::EngineFixture {
  protected:
    Probe* MakeProbe() { return World().CreateObject("probe")->AddComponent<Probe>(); }

    // The getter supplies the start value and `end` is absolute. The lambdas keep a raw pointer to
    // the probe, so a tween may call them only while the probe lives.
    static Tween ValueTween(Probe* p, float end, float duration) {
        return Tweens::To<float>(
            p, [p] { return p->value; },
            [p](const float& v) {
                p->value = v;
                ++p->writes;
            },
            end, duration);
    }
};

TEST_F(TweenTest, RunsFromTheValueAtItsStartToTheEndAndCompletesOnce) {
    Probe* p = MakeProbe();
    p->value = 2.0f;
    int completions = 0;
    Tween t = ValueTween(p, 12.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Runtime().RunFor(0.5, 0.1f);
    // Halfway from 2 to 12 is 7.
    EXPECT_NEAR(p->value, 7.0f, 1e-4f);
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_FLOAT_EQ(p->value, 12.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // A finished tween is dropped by default, yet its handle still tells that it completed rather
    // than being killed early.
    EXPECT_TRUE(t.IsComplete());
    // The value alone could not show a finished tween that keeps writing 12, so the number of
    // writes is compared.
    const int writes = p->writes;
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_EQ(p->writes, writes);
}

TEST_F(TweenTest, UsesTheDefaultEaseUnlessOneIsSet) {
    Probe* a = MakeProbe();
    Probe* b = MakeProbe();
    // The ease is fixed when the tween is made: this one keeps kDefaultEase although the default
    // changes before its first frame.
    ValueTween(a, 1.0f, 1.0f);
    Tweens::SetDefaultEase(Ease::Linear);
    ValueTween(b, 1.0f, 1.0f);
    // A frame of no length lets the tweens start, so the next one carries them exactly to their
    // middle.
    Runtime().Step(0.0f);
    Runtime().Step(0.5f);
    EXPECT_NEAR(a->value, engine::EaseValue(engine::kDefaultEase, 0.5f), 1e-5f);
    EXPECT_NEAR(b->value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsBeforeTheStartValueIsRead) {
    Probe* p = MakeProbe();
    ValueTween(p, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Runtime().Step(0.0f);
    Runtime().RunFor(0.4, 0.1f);
    p->value = 4.0f;  // changed during the delay: the tween starts from here
    Runtime().RunFor(0.1, 0.1f);
    EXPECT_NEAR(p->value, 4.0f, 1e-4f);
    Runtime().RunFor(0.5, 0.1f);
    // The delay used up the first 0.5 s, so half of the one-second tween has passed: 4 + 0.5 * 6 =
    // 7.
    EXPECT_NEAR(p->value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, ScaledTweensStopWithGameTimeAndUnscaledOnesRunOn) {
    Probe* scaled = MakeProbe();
    Probe* unscaled = MakeProbe();
    ValueTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    ValueTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    engine::Time::SetTimeScale(0.0f);
    Runtime().Step(0.0f);
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_FLOAT_EQ(scaled->value, 0.0f);
    EXPECT_NEAR(unscaled->value, 0.5f, 1e-4f);
    engine::Time::SetTimeScale(2.0f);
    // 0.2 real seconds at double speed move the scaled tween by 0.4 and the unscaled one by 0.2,
    // from 0.5 to 0.7.
    Runtime().RunFor(0.2, 0.1f);
    EXPECT_NEAR(scaled->value, 0.4f, 1e-4f);
    EXPECT_NEAR(unscaled->value, 0.7f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    Probe* restart = MakeProbe();
    Probe* yoyo = MakeProbe();
    int completions = 0;
    ValueTween(restart, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completions; });
    Tween forever = ValueTween(yoyo, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    EXPECT_TRUE(std::isinf(forever.Duration()));
    Runtime().Step(0.0f);
    // At 1.25 both are a quarter into their second loop: the restarting one climbs again to 0.25,
    // the yoyo one has come back down to 0.75. At 2.25 the yoyo is rising in its third loop, while
    // the other ended at 2 and reported completion once, not once per loop.
    Runtime().RunFor(1.25, 0.05f);
    EXPECT_NEAR(restart->value, 0.25f, 1e-4f);
    EXPECT_NEAR(yoyo->value, 0.75f, 1e-4f);
    Runtime().RunFor(1.0, 0.05f);
    EXPECT_FLOAT_EQ(restart->value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(yoyo->value, 0.25f, 1e-4f);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    Probe* a = MakeProbe();
    Probe* b = MakeProbe();
    int completions = 0;
    Tween ta = ValueTween(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween tb = ValueTween(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Runtime().Step(0.0f);
    Runtime().Step(0.5f);
    ta.Kill();
    // Completing on kill writes the end value and calls OnComplete at once, without waiting for a
    // frame. The plain kill above does neither, so the count is 1.
    tb.Kill(true);
    EXPECT_NEAR(a->value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b->value, 1.0f);
    EXPECT_EQ(completions, 1);
    Runtime().Step(0.5f);
    EXPECT_NEAR(a->value, 0.5f, 1e-4f);
    ta.Kill(true);  // killed already: nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Probe* a = MakeProbe();
    Probe* b = MakeProbe();
    ValueTween(a, 1.0f, 1.0f);
    ValueTween(a, 1.0f, 1.0f);
    Tween tb = ValueTween(b, 1.0f, 1.0f);
    Runtime().Step(0.1f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The result is the number of tweens stopped, so killing the same target again gives 0.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenTest, KillsByTargetFollowARetargetedTweenAndReachIntoSequences) {
    Probe* a = MakeProbe();
    Probe* b = MakeProbe();
    Probe* c = MakeProbe();
    Tween moved = ValueTween(a, 1.0f, 1.0f);
    // Retargeting changes which kills find the tween, not what it writes: its setter still holds
    // a.
    moved.SetTarget(b);
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_TRUE(moved.IsActive());

    // Inside a sequence the tween of c is stopped where it stands; the sequence goes on.
    Tween inner = ValueTween(c, 1.0f, 0.5f);
    engine::Sequence s = Tweens::NewSequence();
    s.Append(inner).Append(ValueTween(a, 5.0f, 0.5f));
    Runtime().Step(0.0f);
    Runtime().Step(0.1f);
    // One call stops two tweens: `moved` through its new target b, and `inner` through c although
    // a sequence holds it. The sequence's tween of a is not hit and goes on to 5.
    EXPECT_EQ(Tweens::Manager().KillTargets(std::vector<const engine::Object*>{b, c}, false), 2);
    EXPECT_FALSE(moved.IsActive());
    EXPECT_FALSE(inner.IsActive());
    const float stoppedAt = c->value;
    Runtime().RunFor(1.5, 0.1f);
    EXPECT_FLOAT_EQ(c->value, stoppedAt);
    EXPECT_FLOAT_EQ(a->value, 5.0f);
    EXPECT_EQ(Tweens::Manager().KillTargets(std::vector<const engine::Object*>{a, b, c}, false), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenWithoutTouchingIt) {
    Probe* p = MakeProbe();
    bool completed = false;
    Tween t = ValueTween(p, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    Runtime().Step(0.0f);
    Runtime().Step(0.2f);
    engine::Destroy(&p->GetObject());
    // The setter would write into freed memory (the sanitizer checks) if it were called.
    Runtime().RunFor(2.0, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    // A handle may outlive its tween. Complete and Restart on it do nothing, so neither the dead
    // probe nor the callback is reached.
    t.Complete();
    t.Restart();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RestartRunsAKeptTweenAgainFromItsStart) {
    Probe* p = MakeProbe();
    int completions = 0;
    // Without auto-kill the finished tween stays active but no longer plays, which is what makes
    // Restart possible. Restart writes the start value immediately, and the second run calls
    // OnComplete again.
    Tween t =
        ValueTween(p, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    Runtime().Step(0.0f);
    Runtime().RunFor(0.6, 0.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_FLOAT_EQ(p->value, 0.0f);
    Runtime().RunFor(0.25, 0.05f);
    EXPECT_NEAR(p->value, 0.5f, 1e-4f);
    Runtime().RunFor(0.3, 0.05f);
    EXPECT_EQ(completions, 2);
}

// Makes a tween in its Update, as game code does.
class TweenMaker : public engine::Component {
  public:
    void Update() override {
        // Update runs in every frame, and without this guard each one would add another tween and
        // sequence.
        if (made) return;
        made = true;
        Tweens::To<float>(
            this, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
        Tweens::NewSequence().AppendCallback([this] { calledInFrame = engine::Time::FrameCount(); });
    }
    bool made = false;
    float value = 0.0f;
    // -1 matches no frame, so a callback that never ran cannot pass for one that did.
    int calledInFrame = -1;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInThatFrameWithoutAdvancing) {
    auto* maker = World().CreateObject("maker")->AddComponent<TweenMaker>();
    Runtime().Step(0.1f);
    // The tween is made inside a frame of 0.1 s but gets none of that time; a value of 0.1 here
    // would mean it was charged for time before it existed. The callback at time 0 still fires in
    // the same frame.
    EXPECT_FLOAT_EQ(maker->value, 0.0f);
    EXPECT_EQ(maker->calledInFrame, engine::Time::FrameCount());
    Runtime().Step(0.1f);
    EXPECT_NEAR(maker->value, 0.1f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationEndsInTheFrameItStarts) {
    Probe* p = MakeProbe();
    bool completed = false;
    // With no length there is no middle to show: the start, the end value and OnComplete all fall
    // into a single frame.
    ValueTween(p, 3.0f, 0.0f).OnComplete([&] { completed = true; });
    Runtime().Step(0.1f);
    EXPECT_FLOAT_EQ(p->value, 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Probe* p = MakeProbe();
    Tween second;
    // The callback runs while its own tween is being finished, adds a tween and kills both. The
    // new one must never write, so the value stays at 1 instead of heading back to 0. `second` is
    // declared outside so that its state can be checked afterwards.
    Tween first = ValueTween(p, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        second = ValueTween(p, 0.0f, 0.2f).SetEase(Ease::Linear);
        Tweens::Kill(p);  // the tween that is ending and the one just made
    });
    Runtime().Step(0.0f);
    Runtime().RunFor(0.3, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FLOAT_EQ(p->value, 1.0f);
}

TEST_F(TweenTest, AThrowingSetterKillsOnlyItsTween) {
    Probe* p = MakeProbe();
    Tween bad = Tweens::To<float>(
        p, [] { return 0.0f; }, [](const float&) { throw std::runtime_error("broken"); }, 1.0f, 1.0f);
    Tween good = ValueTween(p, 1.0f, 1.0f);
    // The exception must not leave the step. It is logged with its text, the throwing tween is
    // dropped, and the other one goes on in the same manager.
    Runtime().Step(0.1f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "A tween threw and was killed: broken"));
}

}  // namespace
