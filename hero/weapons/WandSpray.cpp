/*
 * Draws the random part of a wand's spray: a random yaw and pitch go through Turn to give a unit
 * direction, and a separate draw varies the shot's speed.
 */
#include "hero/weapons/WandSpray.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "hero/player/RPlayer.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

int WandSpray::PathCount(const RPlayer& hero) {
    return hero.forwardPathCount + hero.sidewaysPathCount + hero.angledPathCount + hero.backwardPathCount;
}

engine::Vector3 WandSpray::Turn(const RUnit& shooter, const Vector3& dir, float yaw, float pitch) {
    const Vector3 turned = glm::angleAxis(glm::radians(yaw), engine::kUp) * dir;
    const Vector3 right = shooter.GetTransform().GetRight();
    return engine::SafeNormalize(glm::angleAxis(glm::radians(pitch), right) * turned);
}

engine::Vector3 WandSpray::RisingDirection(const RUnit& shooter, const Vector3& dir, float halfWidth) {
    const float yaw = engine::Random::Range(-halfWidth, halfWidth);
    const float pitch = engine::Random::Range(-10.0f, 0.0f);
    return Turn(shooter, dir, yaw, pitch);
}

// At speed 20, g = 0 draws from 10 to 30 and g = 1 from 10 to 20: the lower bound stays put and
// only the upper one shrinks.
float WandSpray::SprayedSpeed(float speed, float g) {
    return speed + engine::Random::Range(-0.5f * speed, 0.5f * speed * (1.0f - g));
}

}  // namespace Ruvan
