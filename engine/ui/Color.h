#pragma once

#include "engine/core/Math.h"

namespace engine {

// Red, green, blue and alpha, each 0 to 1.
using Color = glm::vec4;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
