/*
 * Walks a geometric Brownian motion from InitialValue, one random step per sample, and scales each
 * value into a point to draw.
 */
#include "framework/random/GBM.h"

#include <cmath>

#include "framework/utils/RUtils.h"

namespace Ruvan {

std::vector<engine::Vector2> GBM::GetGBMPath() const {
    std::vector<engine::Vector2> path;
    // One sample has no step; its time step is never used.
    const float dt = NumberOfSamples > 1 ? T / static_cast<float>(NumberOfSamples - 1) : 0.0f;
    float v = InitialValue;
    float x = 0.0f;
    for (int k = 1;; ++k) {
        path.emplace_back(x, v * YMultiplier + YOffset);
        if (k >= NumberOfSamples) break;
        const float z = RUtils::NormalDistribution(0.0f, 1.0f);
        // The exponential factor is positive, so v never changes sign. Taking off half of Sigma
        // squared keeps the expected growth rate at Mu.
        v = v * std::exp(dt * (Mu - Sigma * Sigma / 2.0f) + z * Sigma * std::sqrt(dt));
        // With T = 1 and three samples dt is 0.5, so the points lie at 0, 0.5 and 1 times XLength.
        x = dt * static_cast<float>(k) * XLength;
    }
    return path;
}

}  // namespace Ruvan
