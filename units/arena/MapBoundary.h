#pragma once

#include "engine/core/Math.h"

namespace Ruvan {

// The battle arena, a rectangle on the ground plane: x from -6 to 6 across, depth z from 0 at the
// near edge (the hero and the stone tower) to 36 at the far edge (beyond which monsters appear).
// Clamps, validity tests and random places on the ground for units, tasks, pickups and hit
// objects.
class MapBoundary {
  public:
    using Vector3 = engine::Vector3;

    static constexpr float MinX = -6.0f;
    static constexpr float MaxX = 6.0f;
    static constexpr float MaxZ = 36.0f;
    static constexpr float MinZ = 0.0f;
    static constexpr float MiddleZ = 18.0f;
    // Camera sizes in a safe-house room and in battle.
    static constexpr float CAM_SIZE_STORE = 12.0f;
    static constexpr float CAM_SIZE_BATTLE = 15.5f;

    // x and depth clamped into the arena; the height stays.
    static Vector3 FixGroundPosition(const Vector3& pos);
    // Inside the arena, edges included; the height is ignored.
    static bool IsValidPosition(const Vector3& pos);
    // Inside the arena and, while there is a stone tower, at least unitRadius + 3 from it.
    static bool IsValidUnitPosition(const Vector3& pos, float unitRadius);

    // Random points; bounds that cross (a radius wider than the arena) are taken in order.
    static Vector3 RandomGroundPosition();
    // A ground point at least unitRadius inside the edges and, with a tower, beyond its sight.
    static Vector3 RandomUnitPosition(float unitRadius);
    // Any x, depth within zDelta of zPos; not clamped.
    static Vector3 RandomPositionWithRange(float zPos, float zDelta);
    // A place for a unit at myPos fleeing a threat at refPos.
    static Vector3 RandomFarPosition(const Vector3& myPos, const Vector3& refPos);
    // A point within radius + unitRadius of the centre and at least unitRadius from it, clamped.
    static Vector3 RandomSurroundPosition(const Vector3& center, float radius, float unitRadius);
    // As RandomSurroundPosition, but kept out of the stone tower where ten draws allow it.
    static Vector3 RandomSurroundUnitPosition(const Vector3& center, float radius, float unitRadius);
};

}  // namespace Ruvan
