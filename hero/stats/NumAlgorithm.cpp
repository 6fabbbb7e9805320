/*
 * Turns upgrade points into battle numbers through three independent square-root curves, each
 * choosing its branch by the sign of the points and clamping the result.
 */
#include "hero/stats/NumAlgorithm.h"

#include <algorithm>
#include <cmath>

namespace Ruvan {

float NumAlgorithm::GetSpeed(float SU) {
    const float v =
        SU >= 0.0f ? 1.187f * std::sqrt(3.0f * SU + 2.3f) + 3.7f : 7.2f - 1.7f * std::sqrt(1.0f - SU);
    return std::clamp(v, 2.0f, 12.0f);
}

float NumAlgorithm::GetDamage(float DU, float FDU, float DM) {
    // At 0 the branches give 2 and 2.447 - 0.447, so they meet.
    const float a = DU >= 0.0f ? 2.0f + std::sqrt(2.5f * DU) : 2.447f - std::sqrt(0.2f - 0.8f * DU);
    return std::clamp((a + FDU) * DM, 0.1f, 200.0f);
}

float NumAlgorithm::GetRangeAttackRate(float RU) {
    const float r = RU >= 0.0f ? 1.5f + std::sqrt(0.7f * RU + 0.09f) : 2.3f - std::sqrt(0.25f - 0.6f * RU);
    // Shots per second; the interval is its inverse.
    return 1.0f / std::clamp(r, 0.2f, 10.0f);
}

}  // namespace Ruvan
