#pragma once

namespace Ruvan {

// Which hand the player holds the phone in; the hand modes tilt the direction sectors.
enum class InputModeEnum { Normal = 0, LeftHand = 1, RightHand = 2 };

enum class Direction4Enum { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

enum class Direction8Enum {
    NONE = 0,
    UP = 1,
    DOWN = 2,
    LEFT = 3,
    RIGHT = 4,
    UPLEFT = 5,
    UPRIGHT = 6,
    DOWNLEFT = 7,
    DOWNRIGHT = 8
};

}  // namespace Ruvan
