/*
 * Lays the volley out as if the hero looked along world forward, and turns each offset and heading
 * by the yaw only when the shot is stored, so none of the placement code deals with the hero's
 * facing. Parallel rows are centred on the hero's axis. Paired shots come first, and an odd one is
 * placed last on the side the pattern picks.
 */
#include "hero/player/PlayerVolley.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Ruvan {
namespace {

using engine::Vector3;

constexpr float kDegToRad = 0.017453292f;

}  // namespace

void PlayerVolley::Build(const Pattern& pattern, std::vector<Shot>& shots) {
    shots.clear();
    const engine::Quaternion turn = glm::angleAxis(pattern.yaw * kDegToRad, engine::kUp);
    const auto add = [&](const Vector3& offset, const Vector3& direction) {
        shots.push_back(Shot{turn * offset, turn * direction});
    };
    const float d = pattern.bulletDis;
    const float h = kShotHeight;

    const std::int32_t f = pattern.forward;
    // With a spacing of 0.5, three shots start at x -0.5, 0 and 0.5, two at -0.25 and 0.25.
    for (std::int32_t j = 0; j < f; ++j)
        add(Vector3((static_cast<float>(j) - static_cast<float>(f) * 0.5f + 0.5f) * d, h, 1.0f),
            engine::kForward);

    const std::int32_t b = pattern.backward;
    for (std::int32_t j = 0; j < b; ++j)
        add(Vector3((static_cast<float>(j) - static_cast<float>(b) * 0.5f + 0.5f) * d, h, -1.0f),
            -engine::kForward);

    const std::int32_t s = pattern.sideways;
    if (s > 0) {
        const std::int32_t half = s / 2;
        if (s != 1) {
            for (std::int32_t j = 0; j < half; ++j)
                add(Vector3(1.0f, h, d * (static_cast<float>(j) - static_cast<float>(half) * 0.5f + 0.5f)),
                    engine::kRight);
            for (std::int32_t j = 0; j < half; ++j)
                add(Vector3(-1.0f, h, d * (static_cast<float>(j) - static_cast<float>(half) * 0.5f + 0.5f)),
                    -engine::kRight);
        }
        if (s % 2 == 1) {
            // A single sideways path goes right and left by turns.
            const float x = pattern.attackSide < 0 ? -1.0f : 1.0f;
            // One spacing beyond the row's last shot: five paths at spacing 0.5 put pairs at z
            // -0.25 and 0.25 and the odd one at 0.75. A lone path starts at 0.25.
            add(Vector3(x, h, d * 0.5f * static_cast<float>(half + 1)), Vector3(x, 0.0f, 0.0f));
        }
    }

    const std::int32_t a = pattern.angled;
    if (a > 0) {
        // A negative spread counts as 0, which sends the angled shots straight ahead.
        const float alpha = std::max(0.0f, pattern.spread) * kDegToRad;
        const std::int32_t half = a / 2;
        const auto angled = [&](float k, float l) {
            const Vector3 direction =
                engine::SafeNormalize(Vector3(std::sin(alpha * k), 0.0f, std::cos(alpha * l)));
            add(Vector3(0.0f, h, 0.0f) + direction, direction);
        };
        for (std::int32_t k = 1; k <= half; ++k)
            angled(static_cast<float>(k), static_cast<float>(k));
        for (std::int32_t k = 1; k <= half; ++k)
            angled(-static_cast<float>(k), static_cast<float>(k));
        if (a % 2 == 1) {
            // Eleven paths at 30 degrees reach 150 on both sides, and the odd one has k = 6, 180
            // degrees, straight behind.
            const float k = static_cast<float>(half + 1);
            angled(pattern.attackSide < 0 ? k : -k, k);
        }
    }
}

}  // namespace Ruvan
