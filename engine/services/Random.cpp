/*
 * Draws integers, floats and points from one shared generator. It starts from a fixed seed, so a
 * run repeats the same sequence unless Seed is called. An installed integer source replaces only
 * the integer Range; the other draws still use the generator.
 */
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// xoshiro256** seeded by splitmix64: small, fast, and the same everywhere.
struct Generator {
    std::uint64_t s[4];
    std::uint64_t seed;

    // The four words come from different inputs through a reversible mix, so they cannot all be
    // zero, a state this generator would never leave.
    void Reset(std::uint64_t value) {
        // Keeps the starting value for CurrentSeed; later draws do not change it.
        seed = value;
        std::uint64_t x = value;
        for (auto& word : s) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // Valid for k from 1 to 63; with 0 the right shift would be by 64, which is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator gen = [] {
        Generator g{};
        g.Reset(0x5EED);
        return g;
    }();
    return gen;
}

// [0, 1) with 24 bits, exact in a float.
float Unit() {
    // The top 24 bits divided by 2^24: the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(Gen().Next() >> 40) * (1.0f / 16777216.0f);
}

Random::IntSource& Source() {
    static Random::IntSource source;
    return source;
}

}  // namespace

// An empty source brings back the generator.
void Random::SetIntSource(IntSource source) {
    Source() = std::move(source);
}

void Random::Seed(std::uint64_t seed) {
    Gen().Reset(seed);
}
std::uint64_t Random::CurrentSeed() {
    return Gen().seed;
}
std::uint64_t Random::Next() {
    return Gen().Next();
}

int Random::Range(int min, int max) {
    // The upper bound is exclusive, so an empty or reversed range gives min and uses no draw.
    if (max <= min) return min;
    // A source's answer is forced into the range: 10 for Range(0, 10) becomes 9.
    if (const IntSource& source = Source(); source) return std::clamp(source(min, max), min, max - 1);
    // Widened first, since max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    // The limit is a multiple of span, so each remainder is equally likely below it. For span 6
    // the limit is UINT64_MAX - 3.
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float min, float max) {
    if (max < min) {
        const float t = min;
        min = max;
        max = t;
    }
    // Inclusive of max, as the game's float draws are.
    const float u = static_cast<float>(Gen().Next() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * u;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Unit() * 6.28318530718f;
    // Area grows with the square of the radius, so without the root points would crowd the centre:
    // a draw of 0.25 gives radius 0.5, which encloses a quarter of the area.
    const float radius = std::sqrt(Unit());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even z gives an even spread.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Unit() * 6.28318530718f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
    return OnUnitSphere() * std::cbrt(Unit());
}

}  // namespace engine
