#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Task;
}

namespace Ruvan {

class RNPC;
class RUnit;

// What the tasks ask of the unit that runs them before and while they run: the unit itself, its
// weapon's reach, distances to other units, and the checks a tree owner makes when a unit switches
// to a tree (a task that needs a weapon, or a special-attack id, the unit must have).
class TaskAgent {
  public:
    using Vector3 = engine::Vector3;

    // The agent's non-player unit, or null.
    static RNPC* UnitOf(const engine::Task& task);
    // The radius of the hit-object row of the held weapon's item row; 0 without a weapon or a row.
    static float Reach(const RNPC& unit);
    // The distance from `from` to the surface of `unit`'s capsule (its centre without one).
    static float SurfaceDistance(const Vector3& from, const RUnit& unit);
    // The horizontal direction from `from` to `to`: normalized, then flattened (not normalized
    // again); zero when the points meet.
    static Vector3 FlatDirection(const Vector3& from, const Vector3& to);
    // The angle in degrees between two vectors seen from above (y dropped).
    static float FlatAngle(const Vector3& a, const Vector3& b);
    // The direction in which the unit's side advances: -z for the Enemy clan, +z for every other.
    static Vector3 SideForward(const RNPC& unit);

    // Empty when the task's agent holds a weapon object, else why not.
    static std::string NeedWeapon(const engine::Task& task);
    // As NeedWeapon, and the weapon's item row names a hit-object row (the reach is read from it).
    static std::string NeedReach(const engine::Task& task);
    // Empty when `attackId` indexes both special-attack lists of the agent, else why not.
    static std::string NeedSpecialAttack(const engine::Task& task, int attackId);
};

}  // namespace Ruvan
