#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The one seedable random source of the process. Its mapping from the generator's bits to numbers
// is our own, so a seed gives the same sequence on every machine and standard library.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // [min, max) for integers; with max <= min the result is min.
    static int Range(int min, int max);
    // [min, max] for floats; reversed bounds are ordered first.
    static float Range(float min, float max);
    // [0, 1].
    static float Value();
    // A point inside the unit circle / sphere, uniformly.
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    // Raw 64 bits, for code that draws its own distributions.
    static std::uint64_t Next();

    // Integer draws answered by `source` (given the bounds of each draw) instead of the generator,
    // until it is replaced or cleared with null: how a test scripts the integers a rule draws and
    // sees their order. The answer is clamped into the draw's bounds.
    using IntSource = std::function<int(int min, int max)>;
    static void SetIntSource(IntSource source);
};

}  // namespace engine
