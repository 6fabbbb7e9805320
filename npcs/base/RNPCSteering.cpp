// RNPC's steering checks: what blocks a direction a movement task wants to take, and the detour.

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "npcs/base/RootPlacement.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"
#include "units/manager/UnitSearchIndex.h"

namespace Ruvan {
namespace {

// `dir` turned about the vertical axis by `degrees`; a positive angle turns +z toward +x.
engine::Vector3 Turned(const engine::Vector3& dir, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {dir.x * c + dir.z * s, dir.y, dir.z * c - dir.x * s};
}

// The obstacle at `toObstacle` lies ahead of `dir` (beside counts).
bool IsAhead(const engine::Vector3& dir, const engine::Vector3& toObstacle) {
    return glm::dot(engine::SafeNormalize(toObstacle), dir) >= 0.0f;
}

// As IsAhead, given the length of `toObstacle`: SafeNormalize's own steps on it.
bool IsAhead(const engine::Vector3& dir, const engine::Vector3& toObstacle, float length) {
    const engine::Vector3 along = length > 1e-8f ? toObstacle / length : engine::Vector3(0.0f);
    return glm::dot(along, dir) >= 0.0f;
}

// The obstacle at `toObstacle` blocks a unit of `selfRadius` that leaves `radius` + `margin` to it.
bool IsWithin(const engine::Vector3& toObstacle, float selfRadius, float radius, float margin) {
    return glm::length(toObstacle) < selfRadius + radius + margin;
}

}  // namespace

void RNPC::Avoid(const engine::Vector3& dir, const engine::Vector3& toObstacle, float angle) {
    const engine::Vector3 v = engine::SafeNormalize(toObstacle);
    // Positive when the obstacle lies on the +x side of a direction along +z.
    const float side = dir.z * v.x - dir.x * v.z;
    avoidTimer = kAvoidTime;
    avoidDir = Turned(dir, side > 0.0f ? -angle : angle);
}

bool RNPC::FirstAhead(UnitSearchIndex& index, const engine::Vector3& dir, float margin,
                      engine::Vector3& toUnit) const {
    const engine::Vector3 position = RootPlacement::Position(GetTransform());
    // A unit that is not the hero measures by its capsule (the hero is in neither list).
    const float radius = GetCapsuleRadius();
    // The search asks again only of units before the one found, so the last taken is the first.
    // The tests are pure, so their order is free: the one on the filed position first, then those
    // that read the unit itself (a cache miss each in a crowd), and one length for both.
    return index.First(position, radius + margin, [&](const RUnit& unit, const engine::Vector3& at) {
        if (&unit == this) return false;
        const engine::Vector3 to = at - position;
        const float distance = glm::length(to);
        if (!IsAhead(dir, to, distance) || !(distance < radius + unit.GetCapsuleRadius() + margin) ||
            unit.unitState.isDead)
            return false;
        toUnit = to;
        return true;
    }) >= 0;
}

bool RNPC::IsBlockedBy(UnitSearchIndex& index, const engine::Vector3& dir, float margin) {
    engine::Vector3 toUnit(0.0f);
    if (!FirstAhead(index, dir, margin, toUnit)) return false;
    Avoid(dir, toUnit, kUnitAvoidAngle);
    return true;
}

bool RNPC::CheckDir(const engine::Vector3& dir) {
    UnitSearchIndex& own =
        clanType == RUnitManager::ClanTypeEnum::Enemy ? EnemySearchIndex() : FriendSearchIndex();
    if (IsBlockedBy(own, dir, kUnitMargin)) return true;
    return CheckDirForStoneTower(dir, GetCapsuleRadius());
}

bool RNPC::CheckDirForStoneTower(const engine::Vector3& dir, float selfRadius) {
    const StoneTower* tower = RUnitManager::StoneTower().Get();
    if (tower == nullptr) return false;
    const engine::Vector3 toTower =
        tower->GetTransform().GetPosition() - RootPlacement::Position(GetTransform());
    if (!IsAhead(dir, toTower)) return false;
    if (glm::length(toTower) >= tower->colliderRadius + selfRadius + kTowerMargin) return false;
    Avoid(dir, toTower, kTowerAvoidAngle);
    return true;
}

bool RNPC::CheckDirWithAllUnits(const engine::Vector3& dir, float checkDistance) {
    // Enemies, then the other side, then the hero: the first that blocks decides.
    if (IsBlockedBy(EnemySearchIndex(), dir, checkDistance)) return true;
    if (IsBlockedBy(FriendSearchIndex(), dir, checkDistance)) return true;
    if (const RPlayer* hero = RPlayer::Instance(); hero != nullptr && !hero->unitState.isDead) {
        const engine::Vector3 toHero = hero->GetTransform().GetPosition() - GetTransform().GetPosition();
        if (IsAhead(dir, toHero) &&
            IsWithin(toHero, GetCapsuleRadius(), RPlayer::colliderRadius(), checkDistance)) {
            Avoid(dir, toHero, kUnitAvoidAngle);
            return true;
        }
    }
    return CheckDirForStoneTower(dir, GetCapsuleRadius());
}

bool RNPC::IsDirectionSafe(const engine::Vector3& dir, float distance) const {
    UnitSearchIndex& other =
        clanType == RUnitManager::ClanTypeEnum::Enemy ? FriendSearchIndex() : EnemySearchIndex();
    engine::Vector3 toUnit(0.0f);
    return !FirstAhead(other, dir, distance, toUnit);
}

}  // namespace Ruvan
