#include <gtest/gtest.h>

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
    Runtime().RunFor(0.55, 0.05f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());  // the last particles still live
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
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(a->IsAlive());
    EXPECT_FALSE(b->IsAlive());
    Runtime().RunFor(0.6, 0.05f);
    EXPECT_FALSE(a->IsAlive());
}

TEST_F(ParticleSystemTest, SimulateFromZeroThenPlayStartsAfresh) {
    ParticleSystem* ps = MakeEffect();
    Runtime().RunFor(0.6, 0.05f);
    ps->shape.radius = 3.0f;
    ps->Simulate(0.0f, true, true);
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPaused());
    Runtime().RunFor(0.2, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);  // paused until played
    ps->Play();
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_NEAR(ps->GetTime(), 0.5f, 1e-4f);
    for (const auto& p : ps->Particles())
        EXPECT_LE(glm::length(p.origin), 3.0f + 1e-4f);
}

TEST_F(ParticleSystemTest, UnscaledEffectsRunWhileGameTimeStands) {
    ParticleSystem* scaled = MakeEffect();
    ParticleSystem* unscaled = MakeEffect();
    unscaled->main.useUnscaledTime = true;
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
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Runtime().RunFor(0.3, 0.05f);
    EXPECT_GT(child->ParticleCount(), 0);
    parent->GetObject().SetActive(false);
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->GetObject().SetActive(true);  // played again from the start, as a pooled effect is
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_FLOAT_EQ(child->GetTime(), 0.0f);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeTintsTheStartColour) {
    ParticleSystem* ps = MakeEffect();
    ps->main.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.SetKeys({{engine::kWhite, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ParticleSystem::Particle p;
    p.lifetime = 1.0f;
    p.age = 0.25f;
    EXPECT_EQ(ps->ParticleColor(p), engine::Color(1.0f, 0.5f, 0.0f, 0.75f));
}

}  // namespace
