#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/services/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "framework/pool/RSpawnPool.h"
#include "tests/framework/ui/ScreenFixture.h"

namespace {

using namespace ui_test;
using engine::Vector3;
using Ruvan::RUIManager;

// A fly pop-up's path points as the game draws them, from the same random state.
std::vector<Vector3> FlightPoints(const Vector3& start, const Vector3& dir) {
    Vector3 d = dir;
    d.x += engine::Random::Range(-0.5f, 0.5f);
    d.z += engine::Random::Range(-0.5f, 0.5f);
    d = engine::SafeNormalize(d) * engine::Random::Range(1.5f, 3.0f);
    Vector3 end = start + d;
    end.y -= 2.0f;
    const float h = engine::Random::Range(1.0f, 2.0f);
    std::vector<Vector3> points;
    for (const float share : {0.12f, 0.23f, 0.31f, 0.36f, 0.44f, 0.53f, 0.63f, 0.74f, 0.86f, 1.0f}) {
        Vector3 p = start + (end - start) * share;
        p.y = start.y + (end.y - start.y) * share + 4.0f * h * (share - share * share);
        points.push_back(p);
    }
    return points;
}

class WorldPopupTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        log_.Clear();  // the loading's note that the test content has no terms
    }
    // The root of the pop-up now live whose text reads `text`.
    engine::SceneObject* PopupWithText(const std::string& text) {
        for (engine::SceneObject* root : World().Roots()) {
            if (!root->ActiveSelf() || root->GetTransform().ChildCount() == 0) continue;
            const auto* mesh = root->GetTransform().GetChild(0)->GetObject().GetComponent<engine::TextMesh>();
            if (mesh != nullptr && mesh->GetText() == text) return root;
        }
        return nullptr;
    }
    void Seconds(float s) { Runtime().RunFor(s, 0.02f); }
};

TEST_F(WorldPopupTest, APopupGrowsRisesAndGoesBackToThePoolAfterItsSequenceOnTheGameClock) {
    const std::int32_t first = RUIManager::ShowPopup("12", {1, 0, 5}, 30, "TextPopup");
    const std::int32_t second = RUIManager::ShowPopup("7", {2, 9, 2}, 30, "TextPopup");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    engine::SceneObject* popup = PopupWithText("12");
    ASSERT_NE(popup, nullptr);
    engine::Transform& t = popup->GetTransform();
    EXPECT_EQ(t.GetPosition(), Vector3(1, 3, 5));
    engine::SceneObject* other = PopupWithText("7");
    EXPECT_EQ(other->GetTransform().GetPosition(), Vector3(2, 3, 2));  // always at height 3
    EXPECT_EQ(t.GetChild(0)->GetObject().GetComponent<engine::TextMesh>()->GetFontSize(), 30.0f);

    Seconds(0.2f);
    EXPECT_NEAR(t.GetLocalScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(t.GetPosition().y, 4.0f, 1e-3f);
    Seconds(0.2f);
    EXPECT_NEAR(t.GetLocalScale().x, 1.0f, 1e-3f);

    // The game clock: paused, the pop-up stays.
    engine::Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_TRUE(RUIManager::IsPopupExists(first));
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.9f);  // 1.3 s of game time
    EXPECT_TRUE(RUIManager::IsPopupExists(first));
    Seconds(0.2f);
    EXPECT_FALSE(RUIManager::IsPopupExists(first));
    EXPECT_FALSE(RUIManager::IsPopupExists(second));
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(popup));
    EXPECT_FALSE(popup->ActiveSelf());

    // The pool hands the same object out again, placed afresh; ids are never reused.
    EXPECT_EQ(RUIManager::ShowPopup("3", {0, 0, 0}, 20, "TextPopup"), 2);
    engine::SceneObject* reused = PopupWithText("3");
    EXPECT_TRUE(reused == popup || reused == other);
    EXPECT_EQ(reused->GetTransform().GetPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(reused->GetTransform().GetLocalScale(), Vector3(1.0f));
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(WorldPopupTest, UpdateRestartsRemoveEndsAndIdsNotLiveChangeNothing) {
    const std::int32_t id = RUIManager::ShowPopup("5", {0, 0, 0}, 30, "TextPopup");
    engine::SceneObject* popup = PopupWithText("5");
    ASSERT_NE(popup, nullptr);
    Seconds(1.0f);
    RUIManager::UpdatePopup(id, "10", {4, 0, -2});
    const auto* text = popup->GetTransform().GetChild(0)->GetObject().GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->GetText(), "10");
    EXPECT_EQ(popup->GetTransform().GetPosition(), Vector3(4, 3, -2));
    EXPECT_EQ(popup->GetTransform().GetLocalScale(), Vector3(1.0f));
    Seconds(1.0f);  // 2 s after the show, 1 s after the update: the sequence began again
    EXPECT_TRUE(RUIManager::IsPopupExists(id));
    Seconds(0.5f);
    EXPECT_FALSE(RUIManager::IsPopupExists(id));

    const std::int32_t removed = RUIManager::ShowPopup("8", {0, 0, 0}, 30, "TextPopup");
    engine::SceneObject* second = PopupWithText("8");
    RUIManager::RemovePopup(removed);
    EXPECT_FALSE(RUIManager::IsPopupExists(removed));
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(second));
    // Ids that are not live: nothing happens, nothing is logged.
    for (const std::int32_t gone : {id, removed, 99}) {
        RUIManager::UpdatePopup(gone, "x", {1, 1, 1});
        RUIManager::RemovePopup(gone);
    }
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);

    // A style that cannot be spawned, or whose first child has no text, gives an id that is never live.
    const std::int32_t missing = RUIManager::ShowPopup("a", {0, 0, 0}, 30, "Nothing");
    const std::int32_t textless = RUIManager::ShowFlyPopup("b", {0, 0, 0}, 30, {1, 0, 0}, "NoText");
    EXPECT_EQ(textless, missing + 1);
    EXPECT_FALSE(RUIManager::IsPopupExists(missing));
    EXPECT_FALSE(RUIManager::IsPopupExists(textless));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "RUIManager: the first child of the text pop-up NoText has no text"));
    Seconds(1.5f);
}

TEST_F(WorldPopupTest, AFlyPopupArcsAwayAlongItsDirectionShrinkingForOneSecond) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, 0}};
    for (const Vector3& dir : dirs) {
        const std::int32_t id = RUIManager::ShowFlyPopup("crit", {0, 0, 0}, 40, dir, "TextPopup");
        engine::SceneObject* popup = PopupWithText("crit");
        ASSERT_NE(popup, nullptr);
        engine::Transform& t = popup->GetTransform();
        float highest = 0.0f;
        for (int frame = 0; frame < 45; ++frame) {  // 0.9 s
            Seconds(0.02f);
            highest = std::max(highest, t.GetPosition().y);
            ASSERT_TRUE(std::isfinite(t.GetPosition().x));
        }
        EXPECT_TRUE(RUIManager::IsPopupExists(id));
        EXPECT_GT(highest, 3.2f);              // an arc above the start
        EXPECT_LT(t.GetLocalScale().x, 0.2f);  // nearly gone
        Seconds(0.15f);
        EXPECT_FALSE(RUIManager::IsPopupExists(id));
        // It ends 2 below its start, 1.5 to 3 away across the ground.
        const Vector3 end = t.GetPosition();
        EXPECT_NEAR(end.y, 1.0f, 1e-3f);
        const float across = std::hypot(end.x, end.z);
        EXPECT_GE(across, 1.5f - 1e-3f);
        EXPECT_LE(across, 3.0f + 1e-3f);
        if (dir.x > 0.0f) {
            EXPECT_GT(end.x, 0.0f);
        }
    }
}

// The flight of a fly pop-up against the tween sequence it stands for (a 1 s in-sine shrink joined
// with a linear walk along the 10-point arc), built from the same random draws on a plain object:
// the same positions and scales in every frame, through a pause, a restart and uneven frames, and
// the end in the same frame.
TEST_F(WorldPopupTest, AFlyPopupMovesExactlyAsItsSequenceWould) {
    const Vector3 from(1.5f, 0.0f, -2.0f);
    const Vector3 dir(0.3f, 0.0f, 1.0f);
    engine::Random::Seed(77);
    const std::int32_t id = RUIManager::ShowFlyPopup("9", from, 8, dir, "TextPopup");
    engine::SceneObject* popup = PopupWithText("9");
    ASSERT_NE(popup, nullptr);
    engine::Transform& t = popup->GetTransform();

    engine::Random::Seed(77);
    engine::SceneObject* ref = World().CreateObject("reference");
    engine::Transform& r = ref->GetTransform();
    r.SetPosition(Vector3(from.x, 3.0f, from.z));
    const Vector3 start = r.GetPosition();
    const std::vector<Vector3> points = FlightPoints(start, dir);
    bool refEnded = false;
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::Tween shrink = engine::TransformTweens::Scale(r, 0.0f, 1.0f);
    shrink.SetEase(engine::Ease::InSine);
    engine::Tween walk = engine::TransformTweens::Path(r, points, 1.0f, {engine::PathType::Linear, 10, {}});
    walk.SetEase(engine::Ease::Linear);
    seq.Append(shrink).Join(walk);
    seq.SetTarget(r).SetAutoKill(false).OnComplete([&refEnded] { refEnded = true; });

    const auto same = [&](int frame) {
        EXPECT_EQ(t.GetPosition(), r.GetPosition()) << "frame " << frame;
        EXPECT_EQ(t.GetLocalScale(), r.GetLocalScale()) << "frame " << frame;
        EXPECT_EQ(RUIManager::IsPopupExists(id), !refEnded) << "frame " << frame;
    };
    const float steps[] = {0.02f, 0.033f, 0.016f, 0.05f, 0.0f, 0.02f};
    int frame = 0;
    for (; frame < 20; ++frame) {
        Runtime().Step(steps[frame % 6]);
        same(frame);
    }
    engine::Time::SetTimeScale(0.0f);  // game time stands: so do both
    for (int i = 0; i < 5; ++i, ++frame) {
        Runtime().Step(0.02f);
        same(frame);
    }
    engine::Time::SetTimeScale(1.0f);
    Runtime().Step(0.02f);
    same(frame++);

    // A restart sends both back to the start of their walk and shrink, whatever the update moved.
    RUIManager::UpdatePopup(id, "10", {0, 0, 0});
    r.SetPosition(Vector3(0, 3, 0));
    r.SetLocalScale(Vector3(1.0f));
    seq.Restart();
    same(frame++);
    for (; !refEnded && frame < 200; ++frame) {
        Runtime().Step(steps[frame % 6]);
        same(frame);
    }
    EXPECT_TRUE(refEnded);
    EXPECT_FALSE(popup->ActiveSelf());
    seq.Kill();
}

// Shown from an Update, a fly pop-up is passed over by that frame's pass as its sequence, made in
// the same call, is by the tweens: both start moving in the next frame, and stay together.
TEST_F(WorldPopupTest, AFlyPopupShownInAnUpdateStartsMovingInTheNextFrameAsItsSequence) {
    struct ShowsInUpdate : engine::Component {
        std::int32_t id = -1;
        engine::Transform* twin = nullptr;
        engine::Sequence seq{};
        void Update() override {
            if (id >= 0) return;
            const Vector3 from(2.0f, 0.0f, 1.0f);
            const Vector3 dir(-0.5f, 0.0f, 1.0f);
            engine::Random::Seed(31);
            id = RUIManager::ShowFlyPopup("7", from, 8, dir, "TextPopup");
            engine::Random::Seed(31);
            twin = &GetObject().GetWorld().CreateObject("twin")->GetTransform();
            twin->SetPosition(Vector3(from.x, 3.0f, from.z));
            engine::Tween shrink = engine::TransformTweens::Scale(*twin, 0.0f, 1.0f);
            shrink.SetEase(engine::Ease::InSine);
            engine::Tween walk = engine::TransformTweens::Path(*twin, FlightPoints(twin->GetPosition(), dir),
                                                               1.0f, {engine::PathType::Linear, 10, {}});
            walk.SetEase(engine::Ease::Linear);
            seq = engine::Tweens::NewSequence();
            seq.Append(shrink).Join(walk);
            seq.SetTarget(*twin).SetAutoKill(false);
        }
    };
    auto* shower = World().CreateObject("shower")->AddComponent<ShowsInUpdate>();
    Runtime().Step(0.02f);
    ASSERT_GE(shower->id, 0);
    engine::SceneObject* popup = PopupWithText("7");
    ASSERT_NE(popup, nullptr);
    const Vector3 shownAt = popup->GetTransform().GetPosition();
    EXPECT_EQ(shownAt, Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(popup->GetTransform().GetLocalScale(), Vector3(1.0f));
    for (int frame = 1; frame < 70; ++frame) {
        Runtime().Step(0.02f);
        EXPECT_EQ(popup->GetTransform().GetPosition(), shower->twin->GetPosition()) << "frame " << frame;
        EXPECT_EQ(popup->GetTransform().GetLocalScale(), shower->twin->GetLocalScale()) << "frame " << frame;
        if (frame == 1) {
            EXPECT_NE(popup->GetTransform().GetPosition(), shownAt);
        }
    }
    EXPECT_FALSE(RUIManager::IsPopupExists(shower->id));
    shower->seq.Kill();
}

// Many flights at once, each against its own sequence: shown in the same frame (the same moment
// on their curves) and in different frames, one restarted halfway while the others fly on, one
// removed, through a pause and uneven frames. Every frame, every object stands where its sequence
// puts its twin, and each ends in its sequence's frame.
TEST_F(WorldPopupTest, ManyFlyPopupsShownAcrossFramesEachMoveExactlyAsTheirSequences) {
    struct Flight {
        int shownAt;
        Vector3 from;
        Vector3 dir;
        std::int32_t id = -1;
        engine::SceneObject* popup = nullptr;
        engine::SceneObject* twin = nullptr;
        engine::Sequence seq{};
        bool ended = false;
    };
    const struct {
        int shownAt;
        Vector3 from;
        Vector3 dir;
    } shows[] = {
        {0, {1.5f, 0.0f, -2.0f}, {0.3f, 0.0f, 1.0f}},  {0, {-4.0f, 1.0f, 2.0f}, {-1.0f, 0.0f, 0.2f}},
        {0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},   {3, {2.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}},
        {7, {7.5f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}},  {7, {-3.0f, 0.0f, -3.0f}, {0.5f, 0.0f, -0.5f}},
        {20, {0.5f, 0.0f, 9.0f}, {-0.2f, 0.0f, 1.0f}},
    };
    std::vector<Flight> flights;
    for (const auto& shown : shows) {
        Flight& f = flights.emplace_back();
        f.shownAt = shown.shownAt;
        f.from = shown.from;
        f.dir = shown.dir;
    }
    constexpr std::size_t kRestarted = 1;
    constexpr std::size_t kRemoved = 4;
    const auto show = [&](std::size_t i) {
        Flight& f = flights[i];
        const std::string text = "f" + std::to_string(i);
        engine::Random::Seed(100 + static_cast<int>(i));
        f.id = RUIManager::ShowFlyPopup(text, f.from, 8, f.dir, "TextPopup");
        f.popup = PopupWithText(text);
        ASSERT_NE(f.popup, nullptr);

        engine::Random::Seed(100 + static_cast<int>(i));
        f.twin = World().CreateObject("twin");
        engine::Transform& r = f.twin->GetTransform();
        r.SetPosition(Vector3(f.from.x, 3.0f, f.from.z));
        const Vector3 start = r.GetPosition();
        const std::vector<Vector3> points = FlightPoints(start, f.dir);
        engine::Tween shrink = engine::TransformTweens::Scale(r, 0.0f, 1.0f);
        shrink.SetEase(engine::Ease::InSine);
        engine::Tween walk =
            engine::TransformTweens::Path(r, points, 1.0f, {engine::PathType::Linear, 10, {}});
        walk.SetEase(engine::Ease::Linear);
        f.seq = engine::Tweens::NewSequence();
        f.seq.Append(shrink).Join(walk);
        bool* ended = &f.ended;
        f.seq.SetTarget(r).SetAutoKill(false).OnComplete([ended] { *ended = true; });
    };
    const float steps[] = {0.02f, 0.033f, 0.016f, 0.05f, 0.0f, 0.02f, 0.017f};
    for (int frame = 0; frame < 160; ++frame) {
        for (std::size_t i = 0; i < flights.size(); ++i)
            if (flights[i].shownAt == frame) show(i);
        if (frame == 30) {
            Flight& f = flights[kRestarted];
            RUIManager::UpdatePopup(f.id, "again", {0, 0, 0});
            f.twin->GetTransform().SetPosition(Vector3(0, 3, 0));
            f.twin->GetTransform().SetLocalScale(Vector3(1.0f));
            f.seq.Restart();
        }
        if (frame == 35) {
            RUIManager::RemovePopup(flights[kRemoved].id);
            flights[kRemoved].seq.Kill();
        }
        engine::Time::SetTimeScale(frame >= 40 && frame < 45 ? 0.0f : 1.0f);
        Runtime().Step(steps[frame % 7]);
        for (std::size_t i = 0; i < flights.size(); ++i) {
            const Flight& f = flights[i];
            if (f.popup == nullptr || (i == kRemoved && frame >= 35)) continue;
            SCOPED_TRACE("flight " + std::to_string(i) + ", frame " + std::to_string(frame));
            EXPECT_EQ(RUIManager::IsPopupExists(f.id), !f.ended);
            if (!RUIManager::IsPopupExists(f.id)) continue;
            EXPECT_EQ(f.popup->GetTransform().GetPosition(), f.twin->GetTransform().GetPosition());
            EXPECT_EQ(f.popup->GetTransform().GetLocalScale(), f.twin->GetTransform().GetLocalScale());
        }
    }
    engine::Time::SetTimeScale(1.0f);
    for (std::size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE("flight " + std::to_string(i));
        EXPECT_EQ(flights[i].ended, i != kRemoved);
        EXPECT_FALSE(flights[i].popup->ActiveSelf());
        flights[i].seq.Kill();
    }
}

// A flight moves its object only while the object is in the life it was started in: another owner
// returning it to the pool ends that life (and spawning it again starts another), a destroyed
// object ends it too, and an object the pool has forgotten stays the flight's.
TEST_F(WorldPopupTest, AFlyPopupStopsMovingItsObjectOnceTheObjectLeavesItsLife) {
    enum class Then { Nothing, Return, ReturnAndRespawn, Clean, ReturnThenClean, Destroy };
    // `moves` is also whether the id stays live: a pop-up whose object left its life is over.
    const struct {
        const char* name;
        Then then;
        bool moves;
    } cases[] = {
        {"left alone", Then::Nothing, true},
        {"returned by another owner", Then::Return, false},
        {"returned and spawned again", Then::ReturnAndRespawn, false},
        {"the pool's stores cleaned", Then::Clean, true},
        {"returned, then the stores cleaned", Then::ReturnThenClean, true},
        {"destroyed", Then::Destroy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t id = RUIManager::ShowFlyPopup("fly", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
        engine::SceneObject* popup = PopupWithText("fly");
        ASSERT_NE(popup, nullptr);
        Seconds(0.1f);
        switch (c.then) {
            case Then::Nothing:
                break;
            case Then::Return:
                Ruvan::RSpawnPool::Despawn(popup);
                break;
            case Then::ReturnAndRespawn:
                Ruvan::RSpawnPool::Despawn(popup);
                ASSERT_EQ(Ruvan::RSpawnPool::Spawn("TextPopup"), popup);
                break;
            case Then::Clean:
                Ruvan::RSpawnPool::Clean();
                break;
            case Then::ReturnThenClean:
                Ruvan::RSpawnPool::Despawn(popup);
                Ruvan::RSpawnPool::Clean();
                break;
            case Then::Destroy:
                World().DestroyImmediate(popup);
                popup = nullptr;
                break;
        }
        const bool respawned = c.then == Then::ReturnAndRespawn;
        EXPECT_EQ(RUIManager::IsPopupExists(id), c.moves) << "at once";
        const Vector3 at = popup != nullptr ? popup->GetTransform().GetPosition() : Vector3(0.0f);
        const Vector3 scale = popup != nullptr ? popup->GetTransform().GetLocalScale() : Vector3(0.0f);
        Seconds(0.1f);
        EXPECT_EQ(RUIManager::IsPopupExists(id), c.moves) << "after the next frames";
        if (popup != nullptr) {
            EXPECT_EQ(popup->GetTransform().GetPosition() != at, c.moves);
            EXPECT_EQ(popup->GetTransform().GetLocalScale() != scale, c.moves);
        }
        if (respawned) {
            // The pop-up is over: removing it leaves the object's new life alone.
            RUIManager::RemovePopup(id);
            EXPECT_TRUE(Ruvan::RSpawnPool::IsInUsed(popup));
            Ruvan::RSpawnPool::Despawn(popup);
        }
        Seconds(1.0f);  // whatever still flies ends
        // Gone for the next case: an object the pool forgot stays active after its flight.
        if (popup != nullptr) World().DestroyImmediate(popup);
    }
}

// The end of a flight returns the text's parent to the pool: its own object, or the object the
// text was moved under meanwhile (which the pool did not make, so nothing goes back), and either
// way the id is over.
TEST_F(WorldPopupTest, AnEndedFlightReturnsTheTextsParentToThePool) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the text moved under another object" : "the text under its own object");
        const std::int32_t id = RUIManager::ShowFlyPopup("end", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
        engine::SceneObject* popup = PopupWithText("end");
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* holder = moved ? engine::SceneObject::Create("Holder") : nullptr;
        if (holder != nullptr) popup->GetTransform().GetChild(0)->SetParent(&holder->GetTransform());
        Seconds(1.1f);
        EXPECT_FALSE(RUIManager::IsPopupExists(id));
        EXPECT_EQ(Ruvan::RSpawnPool::IsInUsed(popup), moved);
        EXPECT_EQ(popup->ActiveSelf(), moved);
        if (holder != nullptr) {
            EXPECT_TRUE(holder->ActiveSelf());
            World().DestroyImmediate(holder);
            World().DestroyImmediate(popup);
        }
    }
}

// A full pool refuses every further number until one returns: one warning for the run of
// refusals, and another only for a later run.
TEST_F(WorldPopupTest, AFullPoolRefusesPopupsWithOneWarningPerRunOfRefusals) {
    for (int i = 0; i < Ruvan::RSpawnPool::MaxObjectCount; ++i)
        RUIManager::ShowFlyPopup("1", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
    const std::int32_t refused = RUIManager::ShowFlyPopup("2", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    RUIManager::ShowFlyPopup("3", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    RUIManager::ShowPopup("4", {0, 0, 0}, 8, "TextPopup");
    EXPECT_FALSE(RUIManager::IsPopupExists(refused));
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning,
                              "RUIManager: the text pop-up TextPopup could not be spawned"));

    Seconds(1.1f);  // every number ends and goes back to the pool
    EXPECT_TRUE(
        RUIManager::IsPopupExists(RUIManager::ShowFlyPopup("5", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup")));
    for (int i = 1; i < Ruvan::RSpawnPool::MaxObjectCount; ++i)
        RUIManager::ShowFlyPopup("6", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    RUIManager::ShowFlyPopup("7", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    RUIManager::ShowFlyPopup("8", {0, 0, 0}, 8, {1, 0, 0}, "TextPopup");
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
