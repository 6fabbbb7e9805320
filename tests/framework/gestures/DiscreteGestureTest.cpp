#include <gtest/gtest.h>

#include <vector>

#include "framework/gestures/WSwipeRecognizer.h"
#include "framework/gestures/WTapDownRecognizer.h"
#include "framework/gestures/WTapUpRecognizer.h"
#include "tests/framework/gestures/GestureFixture.h"

namespace {

using engine::InputFrame;
using engine::Vector2;
using namespace Ruvan;

class DiscreteGestureTest : public gestures_test::GestureFixture {
  protected:
    // A finger down at `at` and lifted `held` frames later, then `gap` idle frames.
    void Tap(Vector2 at, int held = 1, int gap = 0) {
        Down({at});
        for (int i = 1; i < held; ++i)
            Frame();
        Up(1);
        for (int i = 0; i < gap; ++i)
            Frame();
    }
    void Swipe(Vector2 from, Vector2 to) {
        Down({from});
        Move({to});
        Up(1);
        Frame();
    }
};

TEST_F(DiscreteGestureTest, SingleTapsDownAndUp) {
    int downs = 0;
    int ups = 0;
    WTapDownRecognizer::Register([&](const WTapDownData&) { ++downs; }, 1, 0, 1, 1, false);
    WTapUpRecognizer::Register([&](const WTapUpData&) { ++ups; }, 1, 0, 1, 1, false);

    Down({{200, 200}});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Frame();
    Up(1);
    EXPECT_EQ(ups, 1);

    // A finger that wandered off its start is no tap up.
    Down({{200, 200}});
    Move({{220, 200}});
    Up(1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);

    // A single event calls back only when 0 lies within the interval bounds.
    int late = 0;
    WTapDownRecognizer::Register([&](const WTapDownData&) { ++late; }, 1, 0.1f, 1, 1, false);
    Frame();
    Down({{1, 1}});
    EXPECT_EQ(late, 0);
}

TEST_F(DiscreteGestureTest, DoubleTapWithinTheIntervalAndALateSecondTapStartsAgain) {
    int doubles = 0;
    WTapUpRecognizer::Register([&](const WTapUpData&) { ++doubles; }, 2, 0.0f, 0.3f, 1, false);

    Tap({300, 300}, 2, 2);   // up at 0.04 s
    Tap({300, 300}, 2, 20);  // up 0.1 s after the first
    EXPECT_EQ(doubles, 1);

    Tap({300, 300}, 2, 20);  // first of a new pair
    Tap({300, 300}, 2, 20);  // 0.46 s later: too late, so it starts the next pair
    EXPECT_EQ(doubles, 1);
    Tap({300, 300}, 2);  // 0.46 s after that one: too late as well
    EXPECT_EQ(doubles, 1);
    Tap({300, 300}, 2);  // 0.06 s later: the pair is complete
    EXPECT_EQ(doubles, 2);
}

TEST_F(DiscreteGestureTest, SwipesOnReleaseInFourAndEightDirections) {
    std::vector<Direction4Enum> fours;
    std::vector<Direction8Enum> eights;
    WSwipeRecognizer::Register([&](const WSwipeData& d) { fours.push_back(d.direction4); }, false, false, 1,
                               0, 1, 1, false);
    WSwipeRecognizer::Register([&](const WSwipeData& d) { eights.push_back(d.direction8); }, true, false, 1,
                               0, 1, 1, false);

    Swipe({500, 500}, {600, 500});
    Swipe({500, 500}, {400, 600});
    Swipe({500, 500}, {500, 300});  // straight down reads no direction
    Swipe({500, 500}, {530, 500});  // not beyond 48 pixels: no swipe
    EXPECT_EQ(fours, (std::vector<Direction4Enum>{Direction4Enum::RIGHT, Direction4Enum::LEFT,
                                                  Direction4Enum::NONE}));
    EXPECT_EQ(eights, (std::vector<Direction8Enum>{Direction8Enum::RIGHT, Direction8Enum::UPLEFT,
                                                   Direction8Enum::NONE}));
    // Each record carries only the rule it was asked for.
}

TEST_F(DiscreteGestureTest, SwipeJudgedByDistanceFiresOncePerTouchBeforeTheRelease) {
    std::vector<Direction4Enum> swipes;
    WSwipeRecognizer::Register([&](const WSwipeData& d) { swipes.push_back(d.direction4); }, false, true, 1,
                               0, 1, 1, false);
    Down({{500, 500}});
    Move({{500, 540}});
    EXPECT_TRUE(swipes.empty());
    Move({{500, 560}});
    EXPECT_EQ(swipes, (std::vector<Direction4Enum>{Direction4Enum::UP}));
    Move({{500, 700}});
    Up(1);
    Frame();
    EXPECT_EQ(swipes.size(), 1u);
    Swipe({500, 500}, {300, 500});
    EXPECT_EQ(swipes, (std::vector<Direction4Enum>{Direction4Enum::UP, Direction4Enum::LEFT}));
}

TEST_F(DiscreteGestureTest, TwoFingerSwipeNeedsBothFingersToGoOneWay) {
    std::vector<Direction4Enum> swipes;
    WSwipeRecognizer::Register([&](const WSwipeData& d) { swipes.push_back(d.direction4); }, false, false, 1,
                               0, 1, 2, false);
    Down({{100, 100}, {300, 100}});
    Move({{100, 300}, {300, 300}});
    Up(2);
    Down({{100, 100}, {300, 100}});
    Move({{100, 300}, {500, 100}});
    Up(2);
    EXPECT_EQ(swipes, (std::vector<Direction4Enum>{Direction4Enum::UP, Direction4Enum::NONE}));
}

}  // namespace
