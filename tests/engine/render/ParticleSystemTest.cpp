/*
 * Runs particle systems through the runtime's frames and checks when they emit, age, pause, stop
 * and clear. Emission and particle life are separate: a system may have stopped emitting and still
 * be alive until its last particle is spent. Most scenarios start from the same short effect and
 * advance it in small steps, so the expected times follow from its duration and lifetime. Two of
 * them compare systems with a plain model or with a second system, using exact equality.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineFixture {
  protected:
    // A one-shot effect: 1 s of emission at 10 a second, particles living 0.5 s.
    ParticleSystem* MakeEffect(engine::Transform* parent = nullptr) {
        // The system starts playing as soon as the component is added, before the settings below
        // are written. They still count, because no frame runs in between.
        auto* ps = World().CreateObject("effect", parent)->AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 10.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, AOneShotEffectPlaysWhenEnabledAndDiesAfterItsLastParticle) {
    ParticleSystem* ps = MakeEffect();
    EXPECT_TRUE(ps->IsPlaying());  // play on awake
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->ParticleCount(), 0);
    // This brings the total to 1.05 s, just past the 1 s duration. Particles born shortly before
    // the end have most of their 0.5 s left.
    Runtime().RunFor(0.55, 0.05f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());  // the last particles still live
    // At 1.55 s even a particle born at the very end of emission, at 1 s, has outlived its 0.5 s.
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieOutUnlessCleared) {
    ParticleSystem* a = MakeEffect();
    ParticleSystem* b = MakeEffect();
    Runtime().RunFor(0.3, 0.05f);
    a->Stop();
    b->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    // Stopped but alive: a no longer plays, yet keeps the particles it has, while b lost them at
    // once.
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(a->IsAlive());
    EXPECT_FALSE(b->IsAlive());
    // Nothing is born after the stop, so 0.6 s outlasts every remaining 0.5 s lifetime.
    Runtime().RunFor(0.6, 0.05f);
    EXPECT_FALSE(a->IsAlive());
}

TEST_F(ParticleSystemTest, SimulateFromZeroThenPlayStartsAfresh) {
    ParticleSystem* ps = MakeEffect();
    Runtime().RunFor(0.6, 0.05f);
    ps->shape.radius = 3.0f;
    // Restarting with a step of zero drops the old particles, sets the time back and leaves the
    // system paused. The particles checked at the end are therefore all born with the new radius.
    ps->Simulate(0.0f, true, true);
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPaused());
    Runtime().RunFor(0.2, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);  // paused until played
    ps->Play();
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_NEAR(ps->GetTime(), 0.5f, 1e-4f);
    // The origin is where a particle was born, so it has to lie within the radius of 3, give or
    // take rounding.
    for (const auto& p : ps->Particles())
        EXPECT_LE(glm::length(p.origin), 3.0f + 1e-4f);
}

TEST_F(ParticleSystemTest, UnscaledEffectsRunWhileGameTimeStands) {
    ParticleSystem* scaled = MakeEffect();
    ParticleSystem* unscaled = MakeEffect();
    unscaled->main.useUnscaledTime = true;
    // With game time at a standstill the frames still pass in unscaled time, and only the system
    // that asked for it moves on.
    engine::Time::SetTimeScale(0.0f);
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_FLOAT_EQ(scaled->GetTime(), 0.0f);
    EXPECT_NEAR(unscaled->GetTime(), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsAndDisablingClears) {
    ParticleSystem* parent = MakeEffect();
    ParticleSystem* child = MakeEffect(&parent->GetTransform());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    // With false only the parent plays; without an argument the call reaches the children as well.
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Runtime().RunFor(0.3, 0.05f);
    EXPECT_GT(child->ParticleCount(), 0);
    // Only the parent is switched off, but the child goes inactive with it and loses its particles
    // too.
    parent->GetObject().SetActive(false);
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->GetObject().SetActive(true);  // played again from the start, as a pooled effect is
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_FLOAT_EQ(child->GetTime(), 0.0f);
}

// Against a plain model: every particle ages by each frame's step and goes once spent, in order,
// also when later particles live shorter than earlier ones.
TEST_F(ParticleSystemTest, ParticlesAgeByEveryStepAndGoWhenSpentWhateverTheirLifetimes) {
    ParticleSystem* ps = MakeEffect();
    // Its twin is read only now and then: its spent particles wait longer to be dropped.
    ParticleSystem* twin = MakeEffect();
    for (ParticleSystem* s : {ps, twin}) {
        s->main.loop = true;
        s->emission.rateOverTime = 40.0f;
    }
    // Uneven steps, so that an age worked out from a frame count or a fixed step would differ from
    // the sum.
    const float steps[] = {0.05f, 0.03f, 0.07f, 0.05f, 0.02f};
    std::vector<ParticleSystem::Particle> expected;
    for (int frame = 0; frame < 40; ++frame) {
        // Set before the step, so that particles born in it take this lifetime. One born with 0.2
        // s is spent before an older one with 0.45 s, so the spent ones are not simply the first
        // in the list.
        ps->main.startLifetime = frame % 3 == 0 ? 0.2f : 0.45f;
        twin->main.startLifetime = ps->main.startLifetime;
        const float dt = steps[frame % 5];
        Runtime().Step(dt);
        ASSERT_EQ(twin->ParticleCount(), ps->ParticleCount()) << "frame " << frame;
        // The twin's particles are read only at frames 12, 25 and 38; in between only its count is
        // asked for, which must already leave out the spent ones.
        if (frame % 13 == 12) {
            const auto& a = ps->Particles();
            const auto& b = twin->Particles();
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].LocalPosition(), b[i].LocalPosition())
                    << "frame " << frame << ", particle " << i;
                EXPECT_EQ(a[i].age, b[i].age);
                EXPECT_EQ(a[i].lifetime, b[i].lifetime);
            }
        }
        std::vector<ParticleSystem::Particle> kept;
        for (ParticleSystem::Particle p : expected) {
            // Added up step by step, since the ages are compared exactly below and another order
            // of sums could round differently.
            p.age += dt;
            // A particle whose age equals its lifetime is already spent.
            if (!(p.age >= p.lifetime)) kept.push_back(p);
        }
        const std::vector<ParticleSystem::Particle>& now = ps->Particles();
        ASSERT_GE(now.size(), kept.size()) << "frame " << frame;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Survivors keep their order at the front and new particles follow them. Whatever lies
            // past the survivors must be new: age zero and this frame's lifetime.
            const bool born = i >= kept.size();
            EXPECT_EQ(now[i].age, born ? 0.0f : kept[i].age) << "frame " << frame << ", particle " << i;
            EXPECT_EQ(now[i].lifetime, born ? ps->main.startLifetime : kept[i].lifetime);
        }
        // The model has no emission of its own, so it takes over the list just checked, births
        // included, as the start of the next frame.
        expected = now;
    }
}

// A system with nothing to do is passed over by the frame until it plays again: it must then run
// exactly as one that was never passed over.
TEST_F(ParticleSystemTest, AnEffectThatWentQuietPlaysAgainLikeANewOne) {
    ParticleSystem* quiet = MakeEffect();
    // 2 s is longer than the 1 s of emission plus the 0.5 s lifetime, so the system has nothing
    // left to do.
    Runtime().RunFor(2.0, 0.05f);
    ASSERT_FALSE(quiet->IsAlive());
    ParticleSystem* fresh = MakeEffect();  // plays on awake, now
    // Played in the same frame in which the new one starts, so both see the same steps and can be
    // compared without a tolerance.
    quiet->Play();
    Runtime().RunFor(0.7, 0.05f);
    EXPECT_EQ(quiet->GetTime(), fresh->GetTime());
    EXPECT_EQ(quiet->IsEmitting(), fresh->IsEmitting());
    ASSERT_EQ(quiet->ParticleCount(), fresh->ParticleCount());
    ASSERT_GT(fresh->ParticleCount(), 0);
    for (int i = 0; i < fresh->ParticleCount(); ++i) {
        EXPECT_EQ(quiet->Particles()[i].age, fresh->Particles()[i].age);
        EXPECT_EQ(quiet->Particles()[i].lifetime, fresh->Particles()[i].lifetime);
    }
}

TEST_F(ParticleSystemTest, APausedEffectKeepsItsParticlesAsTheyWereUntilPlayed) {
    ParticleSystem* ps = MakeEffect();
    Runtime().RunFor(0.3, 0.05f);
    ps->Pause();
    // A copy, not a reference: a reference would follow the system and compare it with itself.
    const std::vector<ParticleSystem::Particle> held = ps->Particles();
    const float time = ps->GetTime();
    Runtime().RunFor(0.5, 0.05f);
    ASSERT_EQ(ps->ParticleCount(), static_cast<int>(held.size()));
    EXPECT_EQ(ps->GetTime(), time);
    EXPECT_EQ(ps->Particles().front().age, held.front().age);
    ps->Play();
    Runtime().Step(0.05f);
    // Exactly one step is added, so the 0.5 s spent paused is not made up for. The oldest particle
    // is at most 0.3 s old when paused and outlives this step.
    EXPECT_EQ(ps->Particles().front().age, held.front().age + 0.05f);
    EXPECT_EQ(ps->GetTime(), time + 0.05f);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeTintsTheStartColour) {
    ParticleSystem* ps = MakeEffect();
    ps->main.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    ps->colorOverLifetime.enabled = true;
    // One white key leaves the colour alone, while alpha falls from 1 to 0 over the lifetime. At
    // age 0.25 of 1 the factor is 0.75, which multiplies the start colour's alpha of 1.
    ps->colorOverLifetime.color.SetKeys({{engine::kWhite, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ParticleSystem::Particle p;
    p.lifetime = 1.0f;
    p.age = 0.25f;
    EXPECT_EQ(ps->ParticleColor(p), engine::Color(1.0f, 0.5f, 0.0f, 0.75f));
}

}  // namespace
