/*
 * Drives RRenderUtils in stepped time: particle effects and their colours, sprite frame
 * animations, the game status handler and the audio switches. An effect comes out of RSpawnPool
 * and is counted as recovered, when a timer will return it, or as unrecovered, when its owner must
 * return it through DespawnParticle. The effect tests look at both the pool's IsInUsed and these
 * counts, because the pool hands the same object out again and neither an old timer nor an old
 * holder may take back its later life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/content/BundleDownloader.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"

namespace Ruvan {
namespace {

using engine::ParticleSystem;
using Type = RAssetManager::AssetTypeEnum;

class RRenderUtilsTest : public testing_support::FrameworkFixture {
  protected:
    // The effect is written and recorded as an asset of the bundle "fx", and the bundle is opened,
    // before a test spawns it by name. It does not loop and lasts 1.5 s, which the frame counts in
    // the tests are built on.
    void SetUp() override {
        content_.Write("fx/HealOnce.prefab.json",
                       R"({"components": [{"component": "ParticleSystem",
                                           "main": {"duration": 1.5, "loop": false, "startLifetime": 0.5}}]})");
        RAssetManager::RecordObjAB(Type::Prefabs, "fx", "healonce");
        RAssetManager::SetCfgFinish();
        engine::BundleDownloader::Current().OpenNow("fx");
        RTimerManager::Instance();
    }
    void TearDown() override {
        // The effects are tracked behind static functions and not in the fixture, so those a test
        // left out are returned here, before the base class tears down.
        RRenderUtils::DespawnAllParticles();
        FrameworkFixture::TearDown();
    }
    // Frames of 0.25 s, which add up exactly.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Runtime().Step(0.25f);
    }

    testing_support::TestContent content_;
};

TEST_F(RRenderUtilsTest, ARecoveredEffectReturnsInTheFirstFrameAfterItsDurationOfGameTime) {
    ParticleSystem* fx = RRenderUtils::SpawnParticle("HealOnce", true, nullptr, true, {1, 0, 2});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().GetPosition(), engine::Vector3(1, 0, 2));
    EXPECT_EQ(RRenderUtils::RecoveredCount(), 1);
    engine::Time::SetTimeScale(0.0f);
    // Ten frames are 2.5 s of real time, well over the effect's 1.5 s, so a return timer on real
    // time would have fired by now.
    Run(10);  // game time stands: it stays
    EXPECT_TRUE(RSpawnPool::IsInUsed(fx));
    engine::Time::SetTimeScale(1.0f);
    // 6 * 0.25 = 1.5 s only reaches the duration. The return needs it to be exceeded, which
    // happens in the seventh frame, at 1.75 s.
    Run(6);  // exactly 1.5 s
    EXPECT_TRUE(RSpawnPool::IsInUsed(fx));
    RRenderUtils::DespawnParticle(fx);  // auto-returning effects are not the caller's to return
    EXPECT_TRUE(RSpawnPool::IsInUsed(fx));
    Run(1);
    EXPECT_FALSE(RSpawnPool::IsInUsed(fx));
    EXPECT_EQ(RRenderUtils::RecoveredCount(), 0);
}

TEST_F(RRenderUtilsTest, AKeptEffectStaysUntilItsOwnerReturnsIt) {
    ParticleSystem* fx = RRenderUtils::SpawnParticle("HealOnce", false);
    ASSERT_NE(fx, nullptr);
    // 20 frames are 5 s, more than three times the effect's duration, so no timer is returning it.
    Run(20);
    EXPECT_TRUE(RSpawnPool::IsInUsed(fx));
    RRenderUtils::DespawnParticle(fx);
    EXPECT_FALSE(RSpawnPool::IsInUsed(fx));
    EXPECT_EQ(RRenderUtils::UnrecoveredCount(), 0);
    // A second return does nothing, even once the pool has handed the object out again.
    ParticleSystem* again = RSpawnPool::Spawn<ParticleSystem>("HealOnce");
    // It must be the same object for the next call to mean anything: the pointer is valid and in
    // use, but this life was spawned from the pool directly and is not one RRenderUtils counts.
    ASSERT_EQ(again, fx);
    RRenderUtils::DespawnParticle(fx);
    EXPECT_TRUE(RSpawnPool::IsInUsed(fx));
    RRenderUtils::DespawnParticle(nullptr);
}

TEST_F(RRenderUtilsTest, DespawnAllReturnsEveryEffectAndStopsTheirReturnTimers) {
    ParticleSystem* recovered = RRenderUtils::SpawnParticle("HealOnce", true);
    ParticleSystem* kept = RRenderUtils::SpawnParticle("HealOnce", false);
    // Half a second in, the recovered effect's timer is still pending when everything is returned.
    Run(2);
    RRenderUtils::DespawnAllParticles();
    EXPECT_EQ(RRenderUtils::RecoveredCount() + RRenderUtils::UnrecoveredCount(), 0);
    EXPECT_FALSE(RSpawnPool::IsInUsed(recovered));
    EXPECT_FALSE(RSpawnPool::IsInUsed(kept));
    // The pool hands the auto-returning effect's object out again, now to be kept: the old timer,
    // due at 1.5 s, must not take it back.
    ParticleSystem* reused = RRenderUtils::SpawnParticle("HealOnce", false);
    ParticleSystem* reused2 = RRenderUtils::SpawnParticle("HealOnce", false);
    // Which object comes first depends on the order in which DespawnAllParticles returned them, so
    // both pairings are accepted.
    EXPECT_TRUE((reused == recovered && reused2 == kept) || (reused == kept && reused2 == recovered));
    // Two more seconds make 2.5 s since the first spawn, past the 1.5 s at which the old timer was
    // due.
    Run(8);
    EXPECT_TRUE(RSpawnPool::IsInUsed(recovered));
    EXPECT_TRUE(RSpawnPool::IsInUsed(kept));
}

TEST_F(RRenderUtilsTest, AMissingTemplateGivesNothing) {
    EXPECT_EQ(RRenderUtils::SpawnParticle("NoSuchEffect", true), nullptr);
    EXPECT_EQ(RRenderUtils::SpawnParticle(static_cast<const ParticleSystem*>(nullptr), false), nullptr);
    EXPECT_EQ(RRenderUtils::RecoveredCount() + RRenderUtils::UnrecoveredCount(), 0);
    // The name appears in lower case although "NoSuchEffect" was asked for; in the same way
    // "HealOnce" finds the asset recorded as "healonce".
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Exception when load nosucheffect, type is Prefabs"));
}

TEST_F(RRenderUtilsTest, ColoursGoToTheStartColourAndTheLifetimeGradientsKeys) {
    ParticleSystem* fx = RRenderUtils::SpawnParticle("HealOnce", false);
    ASSERT_NE(fx, nullptr);
    fx->colorOverLifetime.color.SetKeys({{engine::kWhite, 0.0f}, {engine::kBlack, 1.0f}},
                                        {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const engine::Color rare(0.25f, 0.75f, 1.0f, 0.6f);
    RRenderUtils::SetColor(fx, rare);
    EXPECT_EQ(fx->main.startColor, rare);
    RRenderUtils::SetColorOverLifetime(fx, engine::Color(1, 0, 0, 1));
    // Both colour keys are now red, while the alpha keys still run from 1 to 0 and give 0.5
    // halfway. The alpha of the colour passed in is not applied.
    EXPECT_EQ(fx->colorOverLifetime.color.Evaluate(0.5f), engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(fx->colorOverLifetime.color.ColorKeys()[1].time, 1.0f);
    RRenderUtils::SetColor(nullptr, rare);
    RRenderUtils::SetColorOverLifetime(nullptr, rare);
}

TEST_F(RRenderUtilsTest, FrameAnimationsShowOneSpritePerIntervalAndStopOrWrap) {
    auto* once = World().CreateObject("once")->AddComponent<engine::SpriteRenderer>();
    auto* looped = World().CreateObject("looped")->AddComponent<engine::SpriteRenderer>();
    const std::vector<std::string> frames{"f0", "f1", "f2"};
    ASSERT_NE(RRenderUtils::PlayFrameAnim(once, frames, 0.1f), nullptr);
    // The first interval, 0.1 s, sets the pace for all frames: a wait of 5 s anywhere would keep
    // the loop from two full rounds within the 0.8 s watched below.
    ASSERT_NE(RRenderUtils::PlayFrameAnim(looped, frames, std::vector<float>{0.1f, 5.0f}, false, true),
              nullptr);
    // Each change of sprite, with its time.
    struct Change {
        std::string sprite;
        float time;
    };
    std::vector<Change> onceChanges;
    std::vector<Change> loopChanges;
    for (int i = 0; i < 40; ++i) {
        Runtime().Step(0.02f);
        const float now = engine::Time::GetTime();
        // The first pass records the sprite before anything is shown, so both lists open with an
        // empty name and each later entry is a real change.
        if (onceChanges.empty() || onceChanges.back().sprite != once->GetSprite())
            onceChanges.push_back({once->GetSprite(), now});
        if (loopChanges.empty() || loopChanges.back().sprite != looped->GetSprite())
            loopChanges.push_back({looped->GetSprite(), now});
    }
    auto sprites = [](const std::vector<Change>& changes) {
        std::vector<std::string> out;
        for (const Change& c : changes)
            out.push_back(c.sprite);
        return out;
    };
    // Nothing before the first interval; then a frame per interval (counted from the frame it fired).
    EXPECT_EQ(sprites(onceChanges), (std::vector<std::string>{"", "f0", "f1", "f2"}));
    // An interval ends in the first 0.02 s frame past 0.1 s, and the next one counts from there.
    // At about 0.12 s a change, six changes fit into 40 * 0.02 = 0.8 s, which is two rounds.
    EXPECT_EQ(sprites(loopChanges), (std::vector<std::string>{"", "f0", "f1", "f2", "f0", "f1", "f2"}));
    EXPECT_GT(onceChanges[1].time, 0.1f);
    // The tolerance is one frame of 0.02 s plus a little for rounding.
    for (std::size_t i = 2; i < onceChanges.size(); ++i)
        EXPECT_NEAR(onceChanges[i].time - onceChanges[i - 1].time, 0.1f, 0.021f);
    EXPECT_EQ(RRenderUtils::PlayFrameAnim(static_cast<engine::SpriteRenderer*>(nullptr), frames, 0.1f),
              nullptr);
    // No frames, a zero interval and an empty list of intervals are each refused with a null
    // result, as a null renderer is.
    EXPECT_EQ(RRenderUtils::PlayFrameAnim(once, {}, 0.1f), nullptr);
    EXPECT_EQ(RRenderUtils::PlayFrameAnim(once, frames, 0.0f), nullptr);
    EXPECT_EQ(RRenderUtils::PlayFrameAnim(once, frames, std::vector<float>{}), nullptr);
}

TEST_F(RRenderUtilsTest, TheStatusListenerAcknowledgesEveryPhaseAndSetsTheTransparentWhiteAtLoading) {
    std::vector<std::pair<GameStatusEnum, ActionStatusEnum>> acks;
    const auto id = engine::ListenerId::Keyed(this, 1);
    Signals::Get<GameStatusHandleFinishSignal>().AddListener(
        id, [&](GameStatusEnum s, ActionStatusEnum a) { acks.emplace_back(s, a); });
    RRenderUtils::GameStatusChangeHandler(GameStatusEnum::AssetsLoading, ActionStatusEnum::Stay);
    EXPECT_EQ(RRenderUtils::WhiteTransparent(), engine::kClear);
    RRenderUtils::GameStatusChangeHandler(GameStatusEnum::Loading, ActionStatusEnum::Enter);
    // The listener captures the local acks by reference, so it must be off the shared signal
    // before this test returns.
    Signals::Get<GameStatusHandleFinishSignal>().RemoveListener(id);
    EXPECT_EQ(RRenderUtils::WhiteTransparent(), engine::Color(1, 1, 1, 0));
    EXPECT_EQ(acks.size(), 2u);
}

TEST_F(RRenderUtilsTest, MusicFadesOnRealTimeAndSoundsSwitchAtOnce) {
    World().CreateObject("audio")->AddComponent<engine::AudioManager>();
    RRenderUtils::EnableAudio(false);
    // Read before any frame has run: sounds drop at once, and to 0.01, not to zero.
    EXPECT_NEAR(engine::AudioManager::GetCategoryVolume("SFX"), 0.01f, 1e-5f);
    // With game time stopped, the music can only reach its target if the fade runs on real time;
    // 0.6 s is enough for it to finish. The scale stays at 0 for the fade back up as well.
    engine::Time::SetTimeScale(0.0f);
    Runtime().RunFor(0.6, 0.1f);
    EXPECT_NEAR(engine::AudioManager::GetCategoryVolume("Music"), 0.01f, 1e-5f);
    RRenderUtils::EnableMusic(true);
    Runtime().RunFor(0.6, 0.1f);
    EXPECT_FLOAT_EQ(engine::AudioManager::GetCategoryVolume("Music"), 1.0f);
}

}  // namespace
}  // namespace Ruvan
