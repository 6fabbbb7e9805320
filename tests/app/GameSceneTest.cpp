#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/GlobalShaderSetting.h"
#include "framework/status/RGameManager.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"

namespace {

class GameSceneTest : public testing_support::FrameworkFixture {};

TEST_F(GameSceneTest, TheShippedSceneHoldsTheCameraShaderSettingsAndAnOpaqueCover) {
    app::RegisterGameScene(Runtime());
    Runtime().Step(0.02f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NE(World().Find("GlobalShaderSetting")->GetComponent<Ruvan::GlobalShaderSetting>(), nullptr);
    ASSERT_FALSE(engine::IsNull(Ruvan::BlackCamera::SelfImage()));
    EXPECT_FLOAT_EQ(Ruvan::BlackCamera::SelfImage()->GetColor().a, 1.0f);
    EXPECT_NE(Ruvan::RGameManager::Instance(), nullptr);
}

TEST_F(GameSceneTest, AMissingOrBrokenSceneFileIsLogged) {
    testing_support::TestContent content;  // an empty content folder
    app::RegisterGameScene(Runtime());
    Runtime().Step(0.02f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the scene file Game.scene.json is missing"));
    content.WriteResource("Game.scene.json", "[1, 2]");
    Runtime().Scenes().LoadScene("Game");
    Runtime().Step(0.02f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "is not {\"objects\": [...]}"));
}

}  // namespace
