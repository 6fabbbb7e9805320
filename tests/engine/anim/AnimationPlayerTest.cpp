#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipOperations.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Clip events of the test clips call "Mark" with a label.
class Recorder : public engine::Component {
  public:
    void Mark(const std::string& label) { journal.push_back(label); }
    Journal journal;
};

struct Mark {
    float time;
    const char* label;
};

engine::ClipRef MakeClip(const char* name, float length, bool loop, std::vector<Mark> marks = {}) {
    std::vector<engine::ClipEvent> events;
    for (const Mark& m : marks)
        events.push_back({m.time, "Mark", std::string(m.label)});
    return std::make_shared<engine::AnimationClip>(name, length, loop, std::move(events));
}

class AnimationPlayerTest : public testing_support::EngineFixture {
  protected:
    AnimationPlayerTest() {
        engine::ClipOperations::Register<Recorder>("Mark", &Recorder::Mark);
        object_ = World().CreateObject("model");
        player_ = object_->AddComponent<engine::AnimationPlayer>();
        recorder_ = object_->AddComponent<Recorder>();
    }
    Journal& journal() { return recorder_->journal; }
    void NoteEnd(engine::AnimationState* state, const std::string& text = "end") {
        state->SetOnEnd([this, text] { journal().push_back(text); });
    }
    void Advance(std::initializer_list<float> frames) {
        for (float dt : frames)
            player_->Advance(dt);
    }

    engine::SceneObject* object_;
    engine::AnimationPlayer* player_;
    Recorder* recorder_;
};

TEST_F(AnimationPlayerTest, EventsFireOnceEachTimePlaybackPassesThem) {
    struct Case {
        const char* name;
        bool loop;
        float speed;
        std::vector<float> frames;
        Journal expected;
    };
    const std::vector<Case> cases = {
        // The event at the start fires in the first update; the end is reported in every update
        // at or past it.
        {"forward in small frames",
         false,
         1.0f,
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"a", "b", "c", "end", "end"}},
        {"one frame longer than the clip", false, 1.0f, {3.0f}, {"a", "b", "c", "end"}},
        {"twice as fast", false, 2.0f, {0.25f, 0.25f, 0.25f}, {"a", "b", "c", "end", "end"}},
        {"backward from the end", false, -1.0f, {0.5f, 0.5f, 0.5f}, {"c", "b", "a", "end", "end"}},
        // A loop ends each lap; the end and the start of the next lap are the same instant.
        {"looping, two and a quarter laps at once",
         true,
         1.0f,
         {2.25f},
         {"a", "b", "c", "end", "a", "b", "c", "end", "a"}},
        {"looping, frames landing on the wrap",
         true,
         1.0f,
         {0.5f, 0.5f, 0.5f, 0.5f},
         {"a", "b", "c", "end", "a", "b", "c", "end", "a"}},
        {"looping backward", true, -1.0f, {0.75f, 0.5f}, {"c", "b", "a", "end", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        player_->Stop();
        const engine::ClipRef clip = MakeClip(c.name, 1.0f, c.loop, {{0.0f, "a"}, {0.5f, "b"}, {1.0f, "c"}});
        engine::AnimationState* state = player_->Play(clip);
        state->SetSpeed(c.speed);
        if (c.speed < 0.0f) state->SetNormalizedTime(1.0f);
        NoteEnd(state);
        for (float dt : c.frames)
            player_->Advance(dt);
        EXPECT_EQ(journal(), c.expected);
    }
}

TEST_F(AnimationPlayerTest, EndCallbacksCanClearOrReplaceThemselves) {
    const engine::ClipRef attack = MakeClip("attack", 0.5f, false);
    const engine::ClipRef idle = MakeClip("idle", 1.0f, true);

    // The clip-task pattern: clear the events, go back to idle, once.
    engine::AnimationState* state = player_->Play(attack, 0.1f, engine::FadeMode::FromStart);
    state->SetOnEnd([this, state, idle] {
        state->ClearEvents();
        journal().push_back("done");
        player_->Play(idle, 0.1f);
    });
    Advance({0.3f, 0.3f, 0.3f, 0.3f});
    EXPECT_EQ(journal(), Journal{"done"});
    EXPECT_FALSE(state->HasOnEnd());
    EXPECT_TRUE(player_->IsPlaying(idle));

    // A callback that replaces itself runs the new one from the next update on.
    journal().clear();
    state = player_->Play(attack, 0.0f, engine::FadeMode::FromStart);
    state->SetOnEnd([this, state] {
        journal().push_back("first");
        state->SetOnEnd([this] { journal().push_back("second"); });
    });
    Advance({0.6f, 0.1f});
    EXPECT_EQ(journal(), (Journal{"first", "second"}));
}

TEST_F(AnimationPlayerTest, FixedSpeedFadeContinuesAPlayingClipAndFromStartRestartsIt) {
    const engine::ClipRef walk = MakeClip("walk", 1.0f, true, {{0.0f, "step"}, {0.6f, "walk 0.6"}});
    const engine::ClipRef idle = MakeClip("idle", 1.0f, true, {{0.05f, "idle 0.05"}});

    engine::AnimationState* walking = player_->Play(walk);
    Advance({0.4f});
    EXPECT_EQ(journal(), Journal{"step"});

    engine::AnimationState* idling = player_->Play(idle, 0.2f);
    EXPECT_EQ(player_->GetCurrentState(), idling);
    Advance({0.1f});
    EXPECT_FLOAT_EQ(idling->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(walking->GetWeight(), 0.5f);
    // A state fading out no longer counts as playing, but it still advances and fires.
    EXPECT_FALSE(player_->IsPlaying(walk));
    EXPECT_TRUE(player_->IsPlaying(idle));
    Advance({0.1f});
    EXPECT_EQ(journal(), (Journal{"step", "idle 0.05", "walk 0.6"}));

    // Faded out completely: stopped, back at the start.
    EXPECT_FALSE(walking->IsActive());
    EXPECT_FLOAT_EQ(walking->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(idling->GetWeight(), 1.0f);

    // Fixed speed: an already playing clip goes on from where it is, and only fades the remaining
    // weight.
    Advance({0.3f});
    engine::AnimationState* again = player_->Play(idle, 0.2f, engine::FadeMode::FixedSpeed);
    EXPECT_EQ(again, idling);
    EXPECT_FLOAT_EQ(idling->GetTime(), 0.5f);

    // From start: time 0, and the events at the start fire again.
    journal().clear();
    player_->Play(idle, 0.2f, engine::FadeMode::FromStart);
    EXPECT_FLOAT_EQ(idling->GetTime(), 0.0f);
    Advance({0.1f});
    EXPECT_EQ(journal(), Journal{"idle 0.05"});

    // Half faded out, then played again at fixed speed: it fades back in from its weight and
    // keeps its time.
    engine::AnimationState* walkAgain = player_->Play(walk, 0.2f);
    Advance({0.1f});
    EXPECT_FLOAT_EQ(idling->GetWeight(), 0.5f);
    const float idleTime = idling->GetTime();
    player_->Play(idle, 0.2f);
    EXPECT_FLOAT_EQ(idling->GetTime(), idleTime);
    Advance({0.05f});
    EXPECT_FLOAT_EQ(idling->GetWeight(), 0.75f);
    EXPECT_FLOAT_EQ(walkAgain->GetWeight(), 0.25f);
}

TEST_F(AnimationPlayerTest, LayersPlayOverTheBaseAndStopWhenFadedOut) {
    const engine::ClipRef run = MakeClip("run", 1.0f, true);
    const engine::ClipRef shoot = MakeClip("shoot", 0.4f, false, {{0.2f, "bang"}});
    const auto upperBody =
        std::make_shared<engine::AnimationMask>("_UpperBody", std::vector<std::string>{"spine"});

    engine::AnimationLayer* arms = player_->Layer(1);
    arms->SetMask(upperBody);
    EXPECT_EQ(arms->GetMask()->GetName(), "_UpperBody");

    engine::AnimationState* running = player_->Play(run, 0.05f);
    running->SetSpeed(-1.0f);  // running backwards plays the clip in reverse
    engine::AnimationState* shooting = arms->Play(shoot, 0.05f, engine::FadeMode::FromStart);
    shooting->SetOnEnd([shooting, arms] {
        shooting->ClearEvents();
        arms->StartFade(0.0f, 0.1f);
    });
    Advance({0.25f});
    // The legs keep running while the upper body shoots.
    EXPECT_TRUE(player_->Layer(0)->IsPlaying(run));
    EXPECT_TRUE(arms->IsPlaying(shoot));
    EXPECT_FALSE(player_->Layer(0)->IsPlaying(shoot));
    EXPECT_EQ(journal(), Journal{"bang"});
    EXPECT_FLOAT_EQ(running->GetTime(), 0.75f);

    Advance({0.25f});  // the shot ends: the arm layer fades out over 0.1 s
    EXPECT_FLOAT_EQ(arms->GetTargetWeight(), 0.0f);
    Advance({0.05f});
    EXPECT_FLOAT_EQ(arms->GetWeight(), 0.5f);
    Advance({0.05f});
    EXPECT_FALSE(shooting->IsActive());
    EXPECT_TRUE(running->IsPlaying());

    // Playing on the faded layer fades it back in with the clip.
    arms->Play(shoot, 0.05f, engine::FadeMode::FromStart);
    EXPECT_FLOAT_EQ(arms->GetTargetWeight(), 1.0f);
    Advance({0.05f});
    EXPECT_FLOAT_EQ(arms->GetWeight(), 1.0f);

    arms->Stop();
    EXPECT_FALSE(arms->IsPlaying());
    EXPECT_EQ(arms->GetCurrentState(), nullptr);
    EXPECT_TRUE(player_->IsPlaying(run));

    EXPECT_NE(player_->Layer(5), nullptr);
    EXPECT_EQ(player_->LayerCount(), 6);
    EXPECT_EQ(player_->Layer(16), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Animation layer 16 does not exist (0 to 15)"));
}

TEST_F(AnimationPlayerTest, TheFrameAdvancesPlayersOnTheScaledClock) {
    const engine::ClipRef clip = MakeClip("clip", 1.0f, false, {{0.45f, "half"}});
    engine::AnimationState* state = player_->Play(clip);
    engine::Ref<engine::AnimationState> held(state);

    engine::Time::SetTimeScale(0.0f);
    Runtime().RunFor(1.0, 0.02f);
    EXPECT_FLOAT_EQ(state->GetTime(), 0.0f);

    engine::Time::SetTimeScale(0.5f);
    Runtime().RunFor(0.8, 0.02f);
    EXPECT_TRUE(journal().empty());
    Runtime().RunFor(0.2, 0.02f);
    EXPECT_EQ(journal(), Journal{"half"});
    EXPECT_NEAR(state->GetTime(), 0.5f, 1e-4f);

    // A paused player stands still.
    player_->SetPaused(true);
    Runtime().RunFor(0.2, 0.02f);
    EXPECT_NEAR(state->GetTime(), 0.5f, 1e-4f);
    player_->SetPaused(false);

    // Deactivated (returned to a pool, say), it stops everything and forgets the end callbacks, so
    // the object comes back with nothing playing.
    NoteEnd(state);
    object_->SetActive(false);
    EXPECT_FALSE(state->IsActive());
    EXPECT_FALSE(state->HasOnEnd());
    object_->SetActive(true);
    Runtime().RunFor(0.2, 0.02f);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_EQ(player_->GetCurrentState(), nullptr);

    engine::Destroy(object_);
    Runtime().Step(0.02f);
    EXPECT_TRUE(engine::IsNull(held));
}

TEST_F(AnimationPlayerTest, AnEventWithoutAnOperationIsLoggedOncePerPlayer) {
    const engine::ClipRef swing = std::make_shared<engine::AnimationClip>(
        "swing", 0.5f, true, std::vector<engine::ClipEvent>{{0.25f, "MeleeAttackDone", {}}});
    player_->Play(swing);
    Advance({0.3f, 0.5f, 0.5f});
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(R"(Clip "swing" calls "MeleeAttackDone", which no component of "model" has)"));
}

// A frame reads only the layers that may have work; each that gets some, from a callback or a
// fade alone, advances from the next frame on, and one whose work is over starts again.
TEST_F(AnimationPlayerTest, LayersAdvanceOnceTheyHaveWorkFromAnywhere) {
    const engine::ClipRef first = MakeClip("first", 0.5f, false, {{0.25f, "f"}});
    const engine::ClipRef loop = MakeClip("loop", 10.0f, true, {{0.5f, "l"}});
    const engine::ClipRef upper = MakeClip("upper", 10.0f, true, {{0.5f, "u"}});
    engine::AnimationState* ending = player_->Play(first);
    ending->SetOnEnd([&] {
        ending->ClearEvents();
        player_->Play(loop, 1.0f);
        player_->Layer(5)->Play(upper);  // made here, past the four a player starts with
    });
    Advance({0.6f, 0.6f, 0.6f});
    EXPECT_EQ(journal(), (Journal{"f", "l", "u"})) << "what the callback started fires once, a frame later";

    // A fade on a layer without states, then its end: the weight moves each frame, then rests.
    engine::AnimationLayer* bare = player_->Layer(2);
    bare->StartFade(0.0f, 1.0f);
    Advance({0.5f});
    EXPECT_FLOAT_EQ(bare->GetWeight(), 0.5f);
    Advance({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(bare->GetWeight(), 0.0f);
    bare->StartFade(1.0f, 1.0f);
    Advance({0.25f});
    EXPECT_FLOAT_EQ(bare->GetWeight(), 0.25f) << "a layer at rest works again once it fades";
}

}  // namespace
