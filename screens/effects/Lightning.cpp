/*
 * Makes a light flash at random and fade. Start records the resting intensity that each flash is
 * added to; Update first fades a running flash, then makes the timed draw, so a new flash
 * overrides the faded value.
 */
#include "screens/effects/Lightning.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/render/Light.h"
#include "engine/services/Random.h"

namespace Ruvan {

void Lightning::Start() {
    if (const engine::Light* light = _globalLight.Get(); light != nullptr)
        _defaultIntensity = light->intensity;
}

void Lightning::Update() {
    engine::Light* light = _globalLight.Get();
    if (light == nullptr) return;
    if (_lightningTimer > 0.0f) {
        _lightningTimer -= engine::Time::DeltaTime();
        // With 0.1 s of 0.2 left the light is 1.5 x 0.5 = 0.75 above rest; the last step sets the
        // resting value exactly.
        light->intensity =
            _lightningTimer <= 0.0f
                ? _defaultIntensity
                : _defaultIntensity +
                      LightningIntensity * (1.0f - (LightningDuration - _lightningTimer) / LightningDuration);
    }
    const float now = engine::Time::GetTime();
    if (now - _lastLightningTimer > kDrawInterval) {
        _lastLightningTimer = now;
        if (engine::Random::Range(0, kChance) == 0) {
            _lightningTimer = LightningDuration;
            light->intensity = _defaultIntensity + LightningIntensity;
        }
    }
}

STONETOWER_COMPONENT(Lightning, c) {
    c.Field("_globalLight", &Lightning::_globalLight);
}

}  // namespace Ruvan
