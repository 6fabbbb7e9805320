#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/TextMesh.h"
#include "framework/pool/RSpawnPool.h"
#include "tests/framework/ui/ScreenFixture.h"

namespace {

using namespace ui_test;
using engine::Vector3;
using Ruvan::RUIManager;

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

}  // namespace
