/*
 * Checks how a move between two screen points becomes an angle and then one of four or eight
 * directions. Angles start at 0 for straight down and grow counter-clockwise through right, up and
 * left. The sector bounds sit in static tables that the input mode selects, so a call to
 * SetInputMode affects every later direction; one test uses the normal tables and the other
 * compares them with those of the hand modes.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/framework/gestures/GestureFixture.h"

namespace {

using engine::Vector2;
using Ruvan::Direction4Enum;
using Ruvan::Direction8Enum;
using Ruvan::InputModeEnum;
using Ruvan::WInputController;

class DirectionTest : public gestures_test::GestureFixture {};

// One move with its expected angle in degrees and its direction in both divisions.
struct Way {
    Vector2 move;
    float angle;
    Direction4Enum four;
    Direction8Enum eight;
};

TEST_F(DirectionTest, AnglesAndDirectionsOfMovesInTheNormalMode) {
    const Vector2 from(500, 500);
    // The down sector lies on both sides of 0: a sideways pixel in 100 turns the move by 0.573
    // degrees, which reads 0.573 to the right and 359.427 to the left, both down. Only an exact 0
    // has no direction.
    const std::vector<Way> ways = {
        {{100, 0}, 90, Direction4Enum::RIGHT, Direction8Enum::RIGHT},
        {{0, 100}, 180, Direction4Enum::UP, Direction8Enum::UP},
        {{-100, 0}, 270, Direction4Enum::LEFT, Direction8Enum::LEFT},
        // Straight down, like no movement at all, reads 0: no direction.
        {{0, -100}, 0, Direction4Enum::NONE, Direction8Enum::NONE},
        {{0, 0}, 0, Direction4Enum::NONE, Direction8Enum::NONE},
        // Sector bounds belong to the sector above them.
        {{100, 100}, 135, Direction4Enum::UP, Direction8Enum::UPRIGHT},
        {{100, -100}, 45, Direction4Enum::RIGHT, Direction8Enum::DOWNRIGHT},
        {{-100, -100}, 315, Direction4Enum::DOWN, Direction8Enum::DOWNLEFT},
        {{-100, 100}, 225, Direction4Enum::LEFT, Direction8Enum::UPLEFT},
        {{-1, -100}, 359.427f, Direction4Enum::DOWN, Direction8Enum::DOWN},
        {{1, -100}, 0.573f, Direction4Enum::DOWN, Direction8Enum::DOWN},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(testing::Message() << "move " << w.move.x << ", " << w.move.y);
        EXPECT_NEAR(WInputController::CalAngle(from, from + w.move), w.angle, 1e-3f);
        EXPECT_EQ(WInputController::CalDirection4(from, from + w.move), w.four);
        EXPECT_EQ(WInputController::CalDirection8(from, from + w.move), w.eight);
    }
}

TEST_F(DirectionTest, HandModesTiltTheSectors) {
    using Four = std::array<float, 4>;
    using Eight = std::array<float, 8>;
    // Each value is where a sector begins: right at 45, up at 135, left at 225 and down at 315,
    // which runs on past 360 to 45.
    EXPECT_EQ(WInputController::Dir4AngleArray(), (Four{45, 135, 225, 315}));
    EXPECT_EQ(WInputController::Dir8AngleArray(),
              (Eight{22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f}));
    // A move at 150 degrees is up in the normal mode, right in the hand modes.
    const Vector2 at150(50, 86.6025f);
    EXPECT_EQ(WInputController::CalDirection4({0, 0}, at150), Direction4Enum::UP);

    for (InputModeEnum hand : {InputModeEnum::LeftHand, InputModeEnum::RightHand}) {
        // Going back to Normal first makes each hand mode install its tables itself; otherwise the
        // second pass could succeed on what the first one left.
        WInputController::SetInputMode(InputModeEnum::Normal);
        WInputController::SetInputMode(hand);
        EXPECT_EQ(WInputController::Dir4AngleArray(), (Four{52.5f, 157.5f, 247.5f, 322.5f}));
        EXPECT_EQ(WInputController::Dir8AngleArray(),
                  (Eight{26.25f, 78.75f, 131.25f, 183.75f, 228.75f, 266.25f, 303.75f, 341.25f}));
    }
    EXPECT_EQ(WInputController::CalDirection4({0, 0}, at150), Direction4Enum::RIGHT);

    // A mode the tables do not know leaves them as they were.
    WInputController::SetInputMode(static_cast<InputModeEnum>(7));
    EXPECT_EQ(WInputController::Dir4AngleArray(), (Four{52.5f, 157.5f, 247.5f, 322.5f}));

    // With zero for both arguments the result is an empty list and a warning.
    EXPECT_TRUE(WInputController::CalSectorAngles(0, 0).empty());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "divide can't small than 1"));
}

}  // namespace
