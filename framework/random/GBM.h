#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Ruvan {

// A path of points that follows geometric Brownian motion, for drawing price-like curves.
class GBM {
  public:
    int NumberOfSamples = 0;
    float InitialValue = 1.0f;
    float Mu = 0.0f;
    float Sigma = 0.0f;
    float XLength = 0.0f;
    float YMultiplier = 0.0f;
    float YOffset = 0.0f;
    float T = 1.0f;

    // At least one point; the x of each later point is its time times XLength.
    std::vector<engine::Vector2> GetGBMPath() const;
};

}  // namespace Ruvan
