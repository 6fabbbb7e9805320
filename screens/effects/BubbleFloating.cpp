/*
 * Turns a bubble and makes it breathe. Start draws the spin, the shrunk scale and the cycle time
 * once; Update moves two timers between 0 and the cycle time and turns each into a blend between
 * the shrunk scale and defaultScale. The x timer drives both x and y, the z timer z alone.
 */
#include "screens/effects/BubbleFloating.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace Ruvan {
namespace {

constexpr float kHalfPi = 1.57079632679f;

// One breathing timer: up to the cycle time, then back down to 0.
void Advance(float& timer, float& direction, float dt, float duration) {
    if (direction > 0.0f) {
        timer += dt;
        if (timer >= duration) {
            timer = duration;
            direction = -1.0f;
        }
    } else {
        timer -= dt;
        if (timer <= 0.0f) {
            timer = 0.0f;
            direction = 1.0f;
        }
    }
}

}  // namespace

void BubbleFloating::Start() {
    GetTransform().SetLocalScale(defaultScale);
    _deltaRotation = engine::Vector3(static_cast<float>(engine::Random::Range(-90, 90)),
                                     static_cast<float>(engine::Random::Range(-90, 90)),
                                     static_cast<float>(engine::Random::Range(-90, 90)));
    _startScaleMult = engine::Vector3(engine::Random::Range(0.8f, 0.9f), engine::Random::Range(0.8f, 0.9f),
                                      engine::Random::Range(0.8f, 0.9f));
    _scaleDuration = engine::Random::Range(0.2f, 0.3f);
    _startScale = defaultScale * _startScaleMult;
    GetTransform().SetLocalScale(_startScale);
    // With a cycle time of 0.2 s, z starts at 0.1 and reaches its full size 0.1 s before x and y.
    _scaleTimer = engine::Vector3(0.0f, 0.0f, _scaleDuration / 2.0f);
    _scaleDirection = engine::Vector3(1.0f);
}

void BubbleFloating::Update() {
    const float dt = engine::Time::DeltaTime();
    GetTransform().Rotate(_deltaRotation * dt);
    // Until Start has run the cycle time is 0 and the divisions below would give NaN.
    if (!(_scaleDuration > 0.0f)) return;
    Advance(_scaleTimer.x, _scaleDirection.x, dt, _scaleDuration);
    Advance(_scaleTimer.z, _scaleDirection.z, dt, _scaleDuration);
    // A quarter sine wave: timer 0 gives 0, the shrunk scale; the full cycle time gives 1,
    // defaultScale; halfway gives about 0.71.
    const float p = std::sin(_scaleTimer.x / _scaleDuration * kHalfPi);
    const float q = std::sin(_scaleTimer.z / _scaleDuration * kHalfPi);
    GetTransform().SetLocalScale(engine::Vector3(glm::mix(_startScale.x, defaultScale.x, p),
                                                 glm::mix(_startScale.y, defaultScale.y, p),
                                                 glm::mix(_startScale.z, defaultScale.z, q)));
}

STONETOWER_COMPONENT(BubbleFloating, c) {
    c.Field("defaultScale", &BubbleFloating::defaultScale);
}

}  // namespace Ruvan
