/*
 * Exercises scene loading and the application's quit request through the fixture's runtime. SetUp
 * registers two scenes whose builders each create one named object, so finding "InA" or "InB" in
 * the world shows which scene is loaded. The loading tests request a scene first and then step the
 * runtime before they look for its objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class SceneTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        Runtime().Scenes().Register("A", [](engine::World& w) { w.CreateObject("InA"); });
        Runtime().Scenes().Register("B", [](engine::World& w) { w.CreateObject("InB"); });
    }
};

TEST_F(SceneTest, LoadReplacesAllButPersistentObjects) {
    Runtime().Scenes().LoadScene("A");
    Runtime().Step(0.01f);
    EXPECT_NE(World().Find("InA"), nullptr);
    engine::SceneObject* keeper = World().CreateObject("Keeper");
    engine::SceneObject* keptChild = World().CreateObject("KeptChild", &keeper->GetTransform());
    engine::DontDestroyOnLoad(keptChild);  // marks the root
    // The Ref can be asked after the load whether its object was destroyed, which the raw pointer
    // cannot tell.
    engine::Ref<engine::SceneObject> keeperRef(keeper);

    Runtime().Scenes().LoadScene("B");
    Runtime().Step(0.01f);
    EXPECT_EQ(World().Find("InA"), nullptr);
    EXPECT_NE(World().Find("InB"), nullptr);
    EXPECT_FALSE(engine::IsNull(keeperRef));
    EXPECT_NE(World().Find("Keeper/KeptChild"), nullptr);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "B");
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFrames) {
    auto load = Runtime().Scenes().LoadSceneAsync("B");
    ASSERT_NE(load, nullptr);
    // Starting below zero lets a first progress of 0 pass the check that progress never falls.
    float last = -1.0f;
    int frames = 0;
    // The cap of 100 frames turns a load that never finishes into a failed isDone check instead of
    // a hang.
    while (!load->isDone && frames < 100) {
        Runtime().Step(0.01f);
        EXPECT_GE(load->progress, last);
        last = load->progress;
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_GT(frames, 1);
    EXPECT_NE(World().Find("InB"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedNotLoaded) {
    EXPECT_FALSE(Runtime().Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(Runtime().Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, QuitHookReplacesTheQuit) {
    int code = -1;
    engine::Application::SetQuitHook([&code](int c) { code = c; });
    engine::Application::Quit(3);
    // The hook holds a reference to the local code, so it must be gone before the test returns.
    // Clearing it also lets Quit(4) below reach the runtime.
    engine::Application::SetQuitHook(nullptr);
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(Runtime().QuitRequested());
    engine::Application::Quit(4);
    EXPECT_TRUE(Runtime().QuitRequested());
    EXPECT_EQ(Runtime().ExitCode(), 4);
}

}  // namespace
