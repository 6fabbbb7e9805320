/*
 * Keeps colour and alpha keys in two independent lists and blends each at the asked time. Both
 * constructors go through SetKeys, which leaves the lists sorted and never empty, as Sample needs.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The value of keys (sorted by time) at `time`, blended linearly between neighbours.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Get get) {
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    // Reached past the last key, and also for a NaN time, which fails every comparison above.
    return get(keys.back());
}

}  // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    // A single key holds at all times, so its time does not matter.
    if (colorKeys.empty()) colorKeys.push_back({kWhite, 0.0f});
    if (alphaKeys.empty()) alphaKeys.push_back({1.0f, 0.0f});
    // Stable, so keys with equal times keep the caller's order and form a step: the first applies
    // at that time, the last just after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const Vector3 rgb =
        Sample<ColorKey, Vector3>(colorKeys_, time, [](const ColorKey& k) { return Vector3(k.color); });
    const float alpha = Sample<AlphaKey, float>(alphaKeys_, time, [](const AlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace engine
