/*
 * Clamps, tests and draws positions in the arena's rectangle. The functions keep no state and look
 * the stone tower up on each call, so each has an answer for a run without one. The random ones
 * build on each other: fleeing draws from a depth band and clamps the result, and the draw around
 * a centre that avoids the tower repeats the plain one.
 */
#include "units/arena/MapBoundary.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Random;
using engine::Vector3;

// The run's stone tower, or null.
const StoneTower* Tower() {
    return RUnitManager::StoneTower().Get();
}

Vector3 TowerPosition(const StoneTower& tower) {
    return tower.GetTransform().GetPosition();
}

}  // namespace

Vector3 MapBoundary::FixGroundPosition(const Vector3& pos) {
    return {std::clamp(pos.x, MinX, MaxX), pos.y, std::clamp(pos.z, MinZ, MaxZ)};
}

bool MapBoundary::IsValidPosition(const Vector3& pos) {
    return pos.x >= MinX && pos.x <= MaxX && pos.z >= MinZ && pos.z <= MaxZ;
}

bool MapBoundary::IsValidUnitPosition(const Vector3& pos, float unitRadius) {
    if (!IsValidPosition(pos)) return false;
    const StoneTower* tower = Tower();
    // The distance is taken in three dimensions, so a height difference to the tower counts here,
    // unlike in the edge test. A unit of radius 0.5 must be at least 3.5 away.
    return tower == nullptr || glm::distance(pos, TowerPosition(*tower)) >= unitRadius + 3.0f;
}

Vector3 MapBoundary::RandomGroundPosition() {
    const float x = Random::Range(MinX, MaxX);
    const float z = Random::Range(MinZ, MaxZ);
    return {x, 0.0f, z};
}

Vector3 MapBoundary::RandomUnitPosition(float unitRadius) {
    const float x = Random::Range(MinX + unitRadius, MaxX - unitRadius);
    const StoneTower* tower = Tower();
    // Monsters that wander or flee to a random place stay outside the tower's sight.
    const float z0 =
        tower == nullptr ? MinZ + unitRadius : TowerPosition(*tower).z + tower->sight + unitRadius;
    const float z = Random::Range(z0, MaxZ - unitRadius);
    return {x, 0.0f, z};
}

Vector3 MapBoundary::RandomPositionWithRange(float zPos, float zDelta) {
    const float x = Random::Range(MinX, MaxX);
    const float z = Random::Range(zPos - zDelta, zPos + zDelta);
    return {x, 0.0f, z};
}

Vector3 MapBoundary::RandomFarPosition(const Vector3& myPos, const Vector3& refPos) {
    const StoneTower* tower = Tower();
    // Without a tower the answer is a fixed point at depth 39, beyond the far edge and not
    // clamped.
    if (tower == nullptr) return {0.0f, 0.0f, MaxZ + 3.0f};
    const float edge = TowerPosition(*tower).z + tower->sight;
    // A quarter of the depth between the tower's sight and the far edge is half the width of the
    // band drawn below. With the tower at depth 0 and a sight of 12, the edge is 12 and the
    // quarter 6: a threat beyond 31 gives depths 12 to 24, one nearer than 17 gives 24 to 36.
    const float quarter = (MaxZ - edge) * 0.25f;
    float centre;
    if (refPos.z > MaxZ - 5.0f) {
        centre = edge + quarter;  // the threat is near the far edge: toward the tower's sight
    } else if (refPos.z < edge + 5.0f) {
        centre = MaxZ - quarter;  // the threat is near the tower: toward the far edge
    } else {
        // Otherwise the unit moves directly away from the threat. In the same example, a unit at
        // 20 with a threat at 25 gets the centre 14 and depths 8 to 20, which may lie within the
        // tower's sight.
        centre = myPos.z < refPos.z ? myPos.z - quarter : myPos.z + quarter;
    }
    // The band can reach past the arena when the unit is near an edge, so the point is clamped.
    return FixGroundPosition(RandomPositionWithRange(centre, quarter));
}

Vector3 MapBoundary::RandomSurroundPosition(const Vector3& center, float radius, float unitRadius) {
    // The distance is drawn evenly, not the area, so points lie denser toward the centre.
    const float d = Random::Range(0.0f, radius);
    const float yaw = Random::Range(0.0f, 360.0f);
    Vector3 offset = engine::QuaternionFromEuler(Vector3(0.0f, yaw, 0.0f)) * Vector3(0.0f, 0.0f, d);
    // This pushes the point outward by the unit's radius: with a radius of 4 and a unit radius of
    // 1, a draw of 2.5 ends 3.5 from the centre. The clamp afterwards can bring it nearer again.
    offset += engine::SafeNormalize(offset) * unitRadius;
    return FixGroundPosition(center + offset);
}

Vector3 MapBoundary::RandomSurroundUnitPosition(const Vector3& center, float radius, float unitRadius) {
    const StoneTower* tower = Tower();
    if (tower == nullptr) return RandomSurroundPosition(center, radius, unitRadius);
    Vector3 position(0.0f);
    // The limit ends the search when the circle lies mostly or wholly around the tower. The last
    // draw is then returned even if it is within 3 of it, so callers cannot count on the distance.
    for (int draw = 0; draw < 10; ++draw) {
        position = RandomSurroundPosition(center, radius, unitRadius);
        if (glm::distance(position, TowerPosition(*tower)) > 3.0f) return position;
    }
    return position;
}

}  // namespace Ruvan
