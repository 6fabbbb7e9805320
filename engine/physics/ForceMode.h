#pragma once

#include <cstdint>

namespace engine {

// How a force or torque added to a rigid body is read. Force and Acceleration act over the next
// physics step (Force is divided by the mass); Impulse and VelocityChange change the velocity at
// once at the next step (Impulse is divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a rigid body may not move along or turn about (world axes), as bit flags.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a query reports trigger colliders: as the global setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
