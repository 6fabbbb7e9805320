#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/services/Files.h"
#include "framework/data/RDataSaver.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "units/events/GameEventManager.h"

namespace {

class GameStartUpTest : public testing_support::FrameworkFixture {};

// The shipped content, from the start through the bundles and Loading into MainUI: the tables are
// filled, the save store is open and the events saved by an earlier launch are done again.
TEST_F(GameStartUpTest, ReachesMainUIWithTheTablesAndTheSavedEvents) {
    ASSERT_TRUE(engine::Files::Write(Folder().Path() / "event_status.dat", "{\"Events\":[10000,20000]}"));
    app::RegisterGameScene(Runtime());
    Runtime().RunFor(3.0f, 1.0f / 60.0f);
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::MainUI);
    EXPECT_TRUE(Ruvan::RSaverWrapper::IsOpen());
    EXPECT_FALSE(Ruvan::RDataSaver::RHitObjectDataDic().empty());
    EXPECT_FALSE(Ruvan::RDataSaver::RUnitDataDic().empty());
    EXPECT_FALSE(Ruvan::RDataSaver::RItemDataDic().empty());
    EXPECT_FALSE(Ruvan::RDataSaver::RItemPoolDataDic().empty());
    EXPECT_FALSE(Ruvan::RDataSaver::RLevelDataDic().empty());
    const Ruvan::GameEventManager* events = Ruvan::GameEventManager::Instance();
    ASSERT_NE(events, nullptr);
    for (int tutorial = 10000; tutorial <= 10013; ++tutorial)
        EXPECT_TRUE(events->HasEvent(tutorial)) << tutorial;
    EXPECT_TRUE(events->IsDone(10000));
    EXPECT_TRUE(events->IsDone(Ruvan::GameEventManager::EventBeatLevel1));
    EXPECT_FALSE(events->IsDone(10001));
    EXPECT_TRUE(events->IsReady(20001));
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
