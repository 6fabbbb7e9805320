/*
 * Places a scene file in a running world and steers its joystick with synthetic touches. A press,
 * a drag and a release each go in as one input frame followed by one runtime step, and the base
 * position and the direction are read after that step.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "framework/controls/ControlManager.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;

class ShippedJoystickTest : public testing_support::FrameworkFixture {
  protected:
    // The input is reported before the step, so the step that follows already works with it.
    void Frame(const InputFrame& f = {}) {
        engine::Input::Report(f);
        Runtime().Step(0.02f);
    }
};

// The joystick of the scene "Game", on a 1080 x 1920 screen (its canvas at scale 1), with the event
// system the UI root brings.
TEST_F(ShippedJoystickTest, TheGameSceneJoystickSteersWithAFinger) {
    engine::Screen::SetResolution(1080, 1920);
    engine::SceneFile::Place("Game.scene.json");
    World().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    Frame();

    Ruvan::ControlManager* manager = Ruvan::ControlManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(engine::IsNull(manager->Joystick));
    Ruvan::DynamicJoystick* joystick = manager->Joystick.Get();
    EXPECT_TRUE(manager->IsJoystick);
    EXPECT_FALSE(manager->IsJoystickMovable());  // the first start's fixed joystick
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    // At canvas scale 1 the world position can be compared with touch pixels directly.
    const auto baseAt = [&] {
        const engine::Vector3 p = joystick->background->GetTransform().GetPosition();
        return Vector2(p.x, p.y);
    };
    EXPECT_EQ(baseAt(), Vector2(540, 220));

    Frame(InputFrame().TouchDown(0, {300, 500}));
    // The base jumps from its rest at (540, 220) to the finger, although IsJoystickMovable() is
    // false.
    EXPECT_EQ(baseAt(), Vector2(300, 500));
    Frame(InputFrame().TouchMove(0, {300, 800}));
    joystick->UpdateJoystick();
    // The finger is 300 pixels above its landing point, yet the direction has length one.
    EXPECT_EQ(joystick->Direction(), Vector2(0, 1));
    Frame(InputFrame().TouchUp(0));
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_EQ(baseAt(), Vector2(540, 220));
}

}  // namespace
