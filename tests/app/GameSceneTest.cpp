/*
 * Registers the game scene, runs a frame and checks what then stands in the world: camera, shader
 * settings, black cover and the object shared by the managers. The frame has to come before the
 * checks, as the scene's objects are looked up only after it. The last test replaces the content
 * folder and expects logged errors instead.
 */
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/GlobalShaderSetting.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"
#include "units/manager/RUnitManager.h"

namespace {

class GameSceneTest : public testing_support::FrameworkFixture {};

TEST_F(GameSceneTest, TheShippedSceneHoldsTheCameraShaderSettingsAndAnOpaqueCover) {
    app::RegisterGameScene(Runtime());
    Runtime().Step(0.02f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NE(World().Find("GlobalShaderSetting")->GetComponent<Ruvan::GlobalShaderSetting>(), nullptr);
    ASSERT_FALSE(engine::IsNull(Ruvan::BlackCamera::SelfImage()));
    // Full alpha matters because anything less would let the scene show through the cover in the
    // first frame.
    EXPECT_FLOAT_EQ(Ruvan::BlackCamera::SelfImage()->GetColor().a, 1.0f);
    EXPECT_NE(Ruvan::RGameManager::Instance(), nullptr);
}

TEST_F(GameSceneTest, TheUnitManagerComesWithTheScenesSettingsAndTheOtherManagersJoinItsObject) {
    app::RegisterGameScene(Runtime());
    Runtime().Step(0.02f);
    Ruvan::RUnitManager* manager = Ruvan::RUnitManager::Instance();
    engine::SceneObject* host = World().Find("RuvanUtilsGO");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&manager->GetObject(), host);
    // A second component would carry its own copy of the settings while Instance() still gave just
    // one of them, so exactly one may exist.
    EXPECT_EQ(host->GetComponents<Ruvan::RUnitManager>().size(), 1u);
    EXPECT_EQ(&Ruvan::RGameManager::Instance()->GetObject(), host);
    EXPECT_EQ(&Ruvan::RTimerManager::Instance()->GetObject(), host);
    EXPECT_EQ(manager->StartCoins, 20);
    EXPECT_FALSE(manager->InfinitMana || manager->Invincible || manager->FreeChoice);
    ASSERT_NE(Ruvan::RUnitManager::ScenePanel().Get(), nullptr);
    EXPECT_EQ(Ruvan::RUnitManager::ScenePanel()->GetObject().GetName(), "ScenePanel");
    EXPECT_TRUE(Ruvan::RUnitManager::_isTrackingEnabled());
}

TEST_F(GameSceneTest, AMissingOrBrokenSceneFileIsLogged) {
    // Must precede the registration, so that the first load already looks in the empty folder.
    testing_support::TestContent content;  // an empty content folder
    app::RegisterGameScene(Runtime());
    Runtime().Step(0.02f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the scene file Game.scene.json is missing"));
    // This is valid JSON, but an array at the top level, so it gets past the parser and exercises
    // the check of the file's shape. Its message differs from the one for a missing file, so the
    // earlier log entry cannot satisfy the second expectation.
    content.WriteResource("Game.scene.json", "[1, 2]");
    Runtime().Scenes().LoadScene("Game");
    Runtime().Step(0.02f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "is not {\"objects\": [...]}"));
}

}  // namespace
