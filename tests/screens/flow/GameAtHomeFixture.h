/*
 * Starts the complete game for a test and steps it until the home screen is up, then offers
 * helpers to pass time and open screens. Set-up runs in a fixed order: back-end and analytics sink
 * first, then the BeforeStart hook, and only then the scene, so that start-up code already meets
 * all of them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace screens_test {

// The shipped game on the headless back-end, at home (the home screen's start steps done), its
// analytics recorded in memory.
class GameAtHomeFixture : public testing_support::FrameworkFixture {
  protected:
    // A power of two is exact in binary floating point, so 64 frames add up to exactly one second.
    static constexpr float kFrame = 1.0f / 64.0f;
    using Name = Ruvan::RUIManager::UINameEnum;

    void SetUp() override {
        Runtime().SetBackend(&backend_);
        events_ = std::make_shared<engine::AnalyticsRecordingSink>();
        engine::Analytics::SetSink(events_);
        BeforeStart();
        app::RegisterGameScene(Runtime());
        // The wait ends as soon as the status is reached and gives up after 192 frames, or 3 s, so
        // a start that hangs fails the assertion instead of looping forever.
        for (int frame = 0;
             frame < 3 * 64 && Ruvan::RGameManager::GetCurrStatus() != Ruvan::GameStatusEnum::MainUI; ++frame)
            Runtime().Step(kFrame);
        ASSERT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::MainUI);
        Frames(2);
    }

    void TearDown() override {
        // The runtime holds a plain pointer to a member of this fixture, so it is cleared before
        // that member is destroyed.
        Runtime().SetBackend(nullptr);
        FrameworkFixture::TearDown();
        engine::Analytics::Close();
    }

    // Preferences and files as the process finds them at its start.
    virtual void BeforeStart() {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Runtime().Step(kFrame);
    }
    void Seconds(double seconds) { Runtime().RunFor(seconds, kFrame); }

    static bool IsShown(Name name) {
        const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
        return screen != nullptr && screen->isOnScreen;
    }
    // T has to be the class registered under the name. The 40 frames, 0.625 s, give the screen
    // time to finish opening.
    template <typename T>
    T& Open(Name name, const Ruvan::UIData* data = nullptr) {
        Ruvan::RUIManager::OpenUI(name, data);
        Frames(40);
        T* screen = Ruvan::RUIManager::GetUI<T>(name);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static bool TimePaused() { return engine::Time::TimeScale() == 0.0f; }

    backends::HeadlessBackend backend_;
    // Shared with the analytics service, so a test can read the events while the service is still
    // recording.
    std::shared_ptr<engine::AnalyticsRecordingSink> events_;
};

}  // namespace screens_test
