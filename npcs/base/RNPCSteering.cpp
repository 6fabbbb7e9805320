// RNPC's steering checks: what blocks a direction a movement task wants to take, and the detour.

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"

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

// The radius a steering check leaves out for a unit: its capsule's, the hero's own.
float RadiusOf(const RUnit& unit) {
    return dynamic_cast<const RPlayer*>(&unit) != nullptr ? RPlayer::colliderRadius()
                                                          : unit.GetCapsuleRadius();
}

}  // namespace

void RNPC::Avoid(const engine::Vector3& dir, const engine::Vector3& toObstacle, float angle) {
    const engine::Vector3 v = engine::SafeNormalize(toObstacle);
    // Positive when the obstacle lies on the +x side of a direction along +z.
    const float side = dir.z * v.x - dir.x * v.z;
    avoidTimer = kAvoidTime;
    avoidDir = Turned(dir, side > 0.0f ? -angle : angle);
}

bool RNPC::IsBlockedBy(const std::vector<engine::Ref<RUnit>>& units, const engine::Vector3& dir,
                       float margin) {
    const engine::Vector3 position = GetTransform().GetPosition();
    const float radius = RadiusOf(*this);
    for (const engine::Ref<RUnit>& ref : units) {
        const RUnit* unit = ref.Get();
        if (unit == nullptr || unit == this || unit->unitState.isDead) continue;
        const engine::Vector3 toUnit = unit->GetTransform().GetPosition() - position;
        if (!IsAhead(dir, toUnit)) continue;
        if (glm::length(toUnit) < radius + RadiusOf(*unit) + margin) {
            Avoid(dir, toUnit, kUnitAvoidAngle);
            return true;
        }
    }
    return false;
}

bool RNPC::CheckDir(const engine::Vector3& dir) {
    const auto& own = clanType == RUnitManager::ClanTypeEnum::Enemy ? RUnitManager::EnemyList()
                                                                    : RUnitManager::FriendList();
    if (IsBlockedBy(own, dir, kUnitMargin)) return true;
    return CheckDirForStoneTower(dir, RadiusOf(*this));
}

bool RNPC::CheckDirForStoneTower(const engine::Vector3& dir, float selfRadius) {
    const StoneTower* tower = RUnitManager::StoneTower().Get();
    if (tower == nullptr) return false;
    const engine::Vector3 toTower = tower->GetTransform().GetPosition() - GetTransform().GetPosition();
    if (!IsAhead(dir, toTower)) return false;
    if (glm::length(toTower) >= tower->colliderRadius + selfRadius + kTowerMargin) return false;
    Avoid(dir, toTower, kTowerAvoidAngle);
    return true;
}

bool RNPC::CheckDirWithAllUnits(const engine::Vector3& dir, float checkDistance) {
    std::vector<engine::Ref<RUnit>> everyone;
    everyone.reserve(RUnitManager::EnemyList().size() + RUnitManager::FriendList().size() + 1);
    everyone.insert(everyone.end(), RUnitManager::EnemyList().begin(), RUnitManager::EnemyList().end());
    everyone.insert(everyone.end(), RUnitManager::FriendList().begin(), RUnitManager::FriendList().end());
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) everyone.emplace_back(hero);
    if (IsBlockedBy(everyone, dir, checkDistance)) return true;
    return CheckDirForStoneTower(dir, RadiusOf(*this));
}

bool RNPC::IsDirectionSafe(const engine::Vector3& dir, float distance) const {
    const auto& other = clanType == RUnitManager::ClanTypeEnum::Enemy ? RUnitManager::FriendList()
                                                                      : RUnitManager::EnemyList();
    const engine::Vector3 position = GetTransform().GetPosition();
    const float radius = RadiusOf(*this);
    for (const engine::Ref<RUnit>& ref : other) {
        const RUnit* unit = ref.Get();
        if (unit == nullptr || unit->unitState.isDead) continue;
        const engine::Vector3 toUnit = unit->GetTransform().GetPosition() - position;
        if (IsAhead(dir, toUnit) && glm::length(toUnit) < radius + RadiusOf(*unit) + distance) return false;
    }
    return true;
}

}  // namespace Ruvan
