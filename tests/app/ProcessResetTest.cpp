/*
 * Plays one scripted start-up twice in the same process and demands identical results, so that
 * state surviving from the first run (an id counter, an open screen, a random sequence) shows up
 * as a difference. Each pass first clears the engine and framework state, then drives the game by
 * fixed time steps and gathers ids, screen names, pop-up history, converted coordinates and log
 * lines into one record of plain values. The records hold no pointers into the game, so the first
 * stays readable after the second pass has torn its runtime down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;

// What one start-up leaves to be seen.
struct Seen {
    std::vector<std::int64_t> timerIds;
    std::vector<std::int32_t> popupIds;
    std::vector<std::string> screens;  // layer/screen, in the layers' order
    std::vector<std::string> stackAndHistory;
    std::vector<float> conversions;
    std::vector<std::string> log;
};

// Two start-ups in one process, each on a runtime, managers, data folder and preferences as a new
// process on a new installation has them.
class ProcessResetTest : public testing_support::FrameworkFixture {
  protected:
    // The old runtime goes first, while the preferences and managers it ran with still exist; the
    // new data folder is set before the preferences open, so that they open on that folder. The
    // fixed seed gives both passes one random sequence, and clearing the log leaves only lines
    // written from here on.
    void NewProcess(const testing_support::TempFolder& data) {
        runtime_.reset();
        engine::Preferences::Close();
        ResetFramework();
        engine::DataFolder::Set(data.Path());
        engine::Preferences::Open();
        engine::Random::Seed(12345);
        log_.Clear();
        runtime_ = std::make_unique<engine::Runtime>();
    }

    // To MainUI; a screen and a tip opened, timers added, world pop-ups shown, conversions made
    // without a camera; then a second for the timers and the animations.
    Seen StartUp(const testing_support::TempFolder& data) {
        NewProcess(data);
        Seen seen;
        app::RegisterGameScene(Runtime());
        Runtime().RunFor(3.0, 1.0f / 60.0f);
        EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::MainUI);

        Ruvan::RUIManager::OpenUI(Name::UIRestartPop);  // one that leaves game time running
        Ruvan::RUIManager::OpenATips(Name::UIWarningTip, "careful");
        // Both timers run 0.5 s, so they fire inside the 1.0 s run below and their lines reach the
        // log before it is copied.
        for (int i = 0; i < 2; ++i) {
            const auto timer = Ruvan::RTimerManager::AddTimer(
                0.5f, [i] { engine::Log::Info(engine::Format("timer {0} fired", i)); });
            seen.timerIds.push_back(timer->id);
        }
        seen.popupIds.push_back(Ruvan::RUIManager::ShowPopup("12", {1.0f, 0.0f, 2.0f}, 6, "TextPopup"));
        seen.popupIds.push_back(
            Ruvan::RUIManager::ShowFlyPopup("34", {0.0f, 0.0f, 0.0f}, 6, {1.0f, 0.0f, 0.0f}, "TextPopup"));
        engine::Destroy(&engine::Camera::Main()->GetObject());
        Runtime().Step(1.0f / 60.0f);
        const engine::Vector2 ui = Ruvan::RUIManager::WorldToUIPosition({1.0f, 0.0f, 2.0f});
        const engine::Vector3 world = Ruvan::RUIManager::UIToWorldPosition({100.0f, 200.0f});
        // Two UI values, then three world values: indexes 0 and 1 are the pair the test expects to
        // be zero.
        seen.conversions = {ui.x, ui.y, world.x, world.y, world.z};
        Runtime().RunFor(1.0, 1.0f / 60.0f);

        // The layers are walked in a fixed order and the children in theirs, so a screen that
        // changes place counts as a difference, not just one that is missing.
        for (const char* layer : {"Bg", "Bottom", "Middle", "Top"})
            for (const engine::Transform* child :
                 Ruvan::RUIManager::GetLayer(layer)->GetTransform().Children())
                seen.screens.push_back(std::string(layer) + "/" + child->GetObject().GetName());
        for (const auto& pop : Ruvan::RUIManager::GetPopStack())
            seen.stackAndHistory.push_back("stack " + std::string(Ruvan::EnumName(pop->Name)));
        for (const Name page : Ruvan::RUIManager::GetHistory())
            seen.stackAndHistory.push_back("page " + std::string(Ruvan::EnumName(page)));
        for (const engine::LogEntry& entry : log_.Entries())
            seen.log.push_back(std::string(engine::Log::LevelName(entry.level)) + " " + entry.text);
        return seen;
    }
};

TEST_F(ProcessResetTest, TheSameStartUpTwiceSeesTheSame) {
    const testing_support::TempFolder firstData;
    const testing_support::TempFolder secondData;
    const Seen first = StartUp(firstData);
    const Seen second = StartUp(secondData);

    // Ids from 0 in the first pass, matched by the second, mean that the pop-up count starts again
    // and doesn't run on to 2 and 3.
    EXPECT_EQ(first.popupIds, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(first.conversions[0], 0.0f);  // no camera
    EXPECT_EQ(first.conversions[1], 0.0f);
    EXPECT_FALSE(first.screens.empty());
    EXPECT_FALSE(first.log.empty());
    EXPECT_TRUE(std::find(first.log.begin(), first.log.end(), "info timer 1 fired") != first.log.end());

    EXPECT_EQ(second.timerIds, first.timerIds);
    EXPECT_EQ(second.popupIds, first.popupIds);
    EXPECT_EQ(second.screens, first.screens);
    EXPECT_EQ(second.stackAndHistory, first.stackAndHistory);
    EXPECT_EQ(second.conversions, first.conversions);
    EXPECT_EQ(second.log, first.log);
}

}  // namespace
