/*
 * Drives sequences frame by frame and checks where their tweens and callbacks fall in time. The
 * fixture holds one probe with two floats; A and B build tweens on them, and Note builds callbacks
 * that append a text to a shared list, so a test can compare both the values and the order of
 * events. The default ease is linear, which lets expected values be read straight off the
 * timeline. A sequence has to be filled before its first frame, since later additions are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

class Probe : public engine::Component {
  public:
    float a = 0.0f;
    float b = 0.0f;
};

class SequenceTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        Tweens::SetDefaultEase(Ease::Linear);
        probe_ = World().CreateObject("probe")->AddComponent<Probe>();
    }
    // `end` is an absolute value, while the start is whatever the getter returns when the tween
    // begins. That is why two of these in a row continue from each other. The lambdas capture the
    // raw pointer, not the fixture.
    Tween A(float end, float duration) {
        Probe* p = probe_;
        return Tweens::To<float>(
            p, [p] { return p->a; }, [p](const float& v) { p->a = v; }, end, duration);
    }
    Tween B(float end, float duration) {
        Probe* p = probe_;
        return Tweens::To<float>(
            p, [p] { return p->b; }, [p](const float& v) { p->b = v; }, end, duration);
    }
    // The callback captures the fixture by pointer and its text by copy, so it may run long after
    // this call returns but not after the test object is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { events_.push_back(what); };
    }

    Probe* probe_ = nullptr;
    std::vector<std::string> events_;
};

// `speed` has to match the other fields: timeScale for a scaled sequence, 1 for an unscaled one.
// It must not be 0, because runTo divides by it.
struct ClockCase {
    bool unscaled;
    float timeScale;
    float frame;  // real seconds a frame; the sequence's clock runs `speed` times as fast
    float speed;
};

class SequenceClockTest : public SequenceTest, public testing::WithParamInterface<ClockCase> {};

// a: 0 -> 1 over [0, 0.2] and on to 2 over [0.9, 1.1]; b: 0 -> 1 over [0, 0.4]; callbacks at
// 0.4 and 0.9.
TEST_P(SequenceClockTest, JoinsIntervalsAndCallbacksComeInOrder) {
    const ClockCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    Sequence s = Tweens::NewSequence();
    // Join starts b together with a, and the pair lasts as long as its longer member, so the total
    // is 0.4 + 0.5 + 0.2 = 1.1.
    s.Append(A(1.0f, 0.2f))
        .Join(B(1.0f, 0.4f))
        .AppendCallback(Note("first"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("second"))
        .Append(A(2.0f, 0.2f));
    s.SetUnscaled(c.unscaled).OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.1f);
    // Sequence time after n frames: n * frame * speed.
    auto runTo = [&](float sequenceTime) {
        // The argument is an absolute sequence time, so the real time already spent is subtracted.
        // At speed 0.5, going from 0.2 to 0.4 gives 0.4 / 0.5 - 0.4 = 0.4 real seconds.
        Runtime().RunFor(sequenceTime / c.speed - Runtime().GetClock().unscaledTime, c.frame);
    };
    runTo(0.2f);
    EXPECT_NEAR(probe_->a, 1.0f, 1e-4f);
    EXPECT_NEAR(probe_->b, 0.5f, 1e-4f);
    EXPECT_TRUE(events_.empty());
    runTo(0.4f);
    EXPECT_EQ(events_, std::vector<std::string>{"first"});
    runTo(0.8f);
    EXPECT_EQ(events_.size(), 1u);
    // At 1.0 the last tween is 0.1 into its 0.2 seconds, halfway from 1 to 2.
    runTo(1.0f);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "second"}));
    EXPECT_NEAR(probe_->a, 1.5f, 1e-3f);  // the second tween of a starts from where the first ended
    runTo(1.2f);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "second", "done"}));
    EXPECT_FLOAT_EQ(probe_->a, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

// The clocks are normal game time, game time at half speed, and real time while game time is
// stopped or tripled. The last two would fail if an unscaled sequence still followed the time
// scale.
INSTANTIATE_TEST_SUITE_P(Clocks, SequenceClockTest,
                         testing::Values(ClockCase{false, 1.0f, 0.05f, 1.0f},
                                         ClockCase{false, 0.5f, 0.05f, 0.5f},
                                         ClockCase{true, 0.0f, 0.05f, 1.0f},
                                         ClockCase{true, 3.0f, 0.05f, 1.0f}));

TEST_F(SequenceTest, InsertAndPrependIntervalPlaceTweensInTime) {
    Sequence s = Tweens::NewSequence();
    // PrependInterval shifts what is already placed: the callback moves from 0.25 to 0.75 and the
    // tween from [0.5, 1] to [1, 1.5]. Hence nothing at 0.7, the callback by 0.8, and a half-done
    // tween at 1.25.
    s.Insert(0.5f, A(1.0f, 0.5f)).InsertCallback(0.25f, Note("quarter")).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Runtime().RunFor(0.7, 0.05f);
    EXPECT_TRUE(events_.empty());
    Runtime().RunFor(0.1, 0.05f);
    EXPECT_EQ(events_, std::vector<std::string>{"quarter"});
    Runtime().RunFor(0.45, 0.05f);
    EXPECT_NEAR(probe_->a, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindTweens) {
    Sequence s = Tweens::NewSequence();
    s.Append(A(1.0f, 0.5f)).AppendCallback(Note("end"));
    s.SetLoops(3);
    // One pass lasts 0.5, so 0.75 is the middle of the second: one callback so far, and a was
    // rewound to 0 before climbing to 0.5 again.
    Runtime().RunFor(0.75, 0.05f);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_NEAR(probe_->a, 0.5f, 1e-3f);
    Runtime().RunFor(1.0, 0.05f);
    EXPECT_EQ(events_.size(), 3u);
    EXPECT_FLOAT_EQ(probe_->a, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwards) {
    Sequence s = Tweens::NewSequence();
    s.Append(A(1.0f, 0.5f)).Append(B(1.0f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    Runtime().RunFor(1.25, 0.05f);  // a second, backward loop at 0.75
    EXPECT_FLOAT_EQ(probe_->a, 1.0f);
    EXPECT_NEAR(probe_->b, 0.5f, 1e-3f);
    // The backward pass ends at 2.0. It has to run b down first and then a, so both finish at
    // their start values.
    Runtime().RunFor(1.0, 0.05f);
    EXPECT_FLOAT_EQ(probe_->a, 0.0f);
    EXPECT_FLOAT_EQ(probe_->b, 0.0f);
}

TEST_F(SequenceTest, RestartPlaysFromTheBeginningAgain) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Note("start")).Append(A(1.0f, 0.4f)).Append(A(3.0f, 0.4f));
    Runtime().RunFor(0.6, 0.05f);
    // At 0.6 the second tween is halfway from 1 to 3. Both tweens write a, so the rewind must undo
    // the later one first; the other order would leave a at 1.
    EXPECT_NEAR(probe_->a, 2.0f, 1e-3f);
    s.Restart();
    EXPECT_FLOAT_EQ(probe_->a, 0.0f);  // the first tween's start value, not the second's
    Runtime().RunFor(0.2, 0.05f);
    EXPECT_NEAR(probe_->a, 0.5f, 1e-3f);
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "start"}));
    Runtime().RunFor(0.7, 0.05f);
    EXPECT_FLOAT_EQ(probe_->a, 3.0f);
}

TEST_F(SequenceTest, KillingATargetStopsItsTweensButTheSequenceGoesOn) {
    auto* other = World().CreateObject("other")->AddComponent<Probe>();
    Tween otherTween = Tweens::To<float>(
        other, [other] { return other->a; }, [other](const float& v) { other->a = v; }, 1.0f, 0.5f);
    Sequence s = Tweens::NewSequence();
    s.Append(A(1.0f, 0.5f)).Join(otherTween).AppendCallback(Note("end"));
    Runtime().RunFor(0.25, 0.05f);
    // The count covers the tween inside the sequence. The joined tween has another target and
    // still reaches its end.
    EXPECT_EQ(Tweens::Kill(probe_), 1);
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_NEAR(probe_->a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->a, 1.0f);
    EXPECT_EQ(events_, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, ADestroyedTargetInsideASequenceIsLeftAlone) {
    auto* other = World().CreateObject("other")->AddComponent<Probe>();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To<float>(
                 other, [other] { return other->a; }, [other](const float& v) { other->a = v; }, 1.0f, 0.5f))
        .AppendCallback(Note("end"));
    Runtime().RunFor(0.1, 0.05f);
    // The getter and setter hold a raw pointer to the probe, so the sequence must stop calling
    // them once the target is gone, yet still reach the callback behind them.
    engine::Destroy(&other->GetObject());
    Runtime().RunFor(1.0, 0.05f);  // the sanitizer sees any write into the destroyed probe
    EXPECT_EQ(events_, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
    Sequence s = Tweens::NewSequence();
    // Both callbacks stand at time 0 and fall due in the same frame, so the kill has to take
    // effect between two callbacks of one update. OnComplete is not called for a killed sequence.
    // The lambda refers to the local `s`, which must outlive the run.
    s.AppendCallback([&] {
         events_.push_back("kill");
         s.Kill();
     }).AppendCallback(Note("after"));
    s.OnComplete(Note("done"));
    Runtime().RunFor(0.2, 0.05f);
    EXPECT_EQ(events_, std::vector<std::string>{"kill"});
}

TEST_F(SequenceTest, OnlyNewTweensJoinAndOnlyBeforeTheStart) {
    // The step starts this tween on its own, which makes it unfit to join. The refusal leaves the
    // sequence empty and the tween running.
    Tween running = A(1.0f, 1.0f);
    Runtime().Step(0.1f);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              "Only a new tween that no sequence holds can join a sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    // The interval gives the sequence some length, so it has started but not finished when the
    // next Append is refused.
    s.AppendInterval(1.0f);
    Runtime().Step(0.1f);
    s.Append(B(1.0f, 1.0f));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "A sequence cannot change once it has started"));
    EXPECT_TRUE(running.IsActive());
}

}  // namespace
