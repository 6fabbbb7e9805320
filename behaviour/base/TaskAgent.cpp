/*
 * Answers questions about a task's unit without changing it. The measuring functions take a unit
 * that is already found, while the Need functions start from the task and return an empty string
 * when nothing is wrong. An agent without a unit passes each of these checks, since its tasks do
 * nothing anyway.
 */
#include "behaviour/base/TaskAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/bt/Task.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "framework/data/RDataSaver.h"
#include "hero/weapons/RWeapon.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

RNPC* TaskAgent::UnitOf(const engine::Task& task) {
    return task.GetAgentComponent<RNPC>();
}

float TaskAgent::Reach(const RNPC& unit) {
    if (unit.weapon == nullptr) return 0.0f;
    const RHitObjectDataData* row = RDataSaver::RHitObjectDataDic().TryGet(unit.weapon->data.RHitObjectType);
    return row != nullptr ? row->radius : 0.0f;
}

float TaskAgent::SurfaceDistance(const Vector3& from, const RUnit& unit) {
    // Negative when `from` lies inside the capsule radius: 0.3 from the centre with a radius of
    // 0.5 gives -0.2.
    return glm::length(unit.GetObject().GetTransform().GetPosition() - from) - unit.GetCapsuleRadius();
}

engine::Vector3 TaskAgent::FlatDirection(const Vector3& from, const Vector3& to) {
    // Height shortens the result: from the origin to (3, 4, 0) the normalized direction is (0.6,
    // 0.8, 0), so (0.6, 0, 0) is returned.
    const Vector3 g = engine::SafeNormalize(to - from);
    return {g.x, 0.0f, g.z};
}

float TaskAgent::FlatAngle(const Vector3& a, const Vector3& b) {
    return engine::Angle({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

engine::Vector3 TaskAgent::SideForward(const RNPC& unit) {
    return unit.clanType == RUnitManager::ClanTypeEnum::Enemy ? -engine::kForward : engine::kForward;
}

std::string TaskAgent::NeedWeapon(const engine::Task& task) {
    const RNPC* unit = UnitOf(task);
    if (unit == nullptr || unit->weapon != nullptr) return {};
    return "the unit holds no weapon";
}

std::string TaskAgent::NeedReach(const engine::Task& task) {
    // This check comes first because the weapon is dereferenced below without another test.
    if (std::string problem = NeedWeapon(task); !problem.empty()) return problem;
    const RNPC* unit = UnitOf(task);
    if (unit == nullptr) return {};
    const std::int32_t type = unit->weapon->data.RHitObjectType;
    if (RDataSaver::RHitObjectDataDic().TryGet(type) != nullptr) return {};
    return engine::Format("its weapon {0} has no hit-object row {1} for its reach",
                          unit->weapon->data.RItemType, type);
}

std::string TaskAgent::NeedSpecialAttack(const engine::Task& task, int attackId) {
    const RNPC* unit = UnitOf(task);
    if (unit == nullptr) return {};
    // The id must fit both lists, so the shorter one sets the limit: sizes 3 and 2 allow only ids
    // 0 and 1.
    const int count =
        static_cast<int>(std::min(unit->_specialAttackCD.size(), unit->_specialAttackTimer.size()));
    if (attackId >= 0 && attackId < count) return {};
    return engine::Format("special attack {0} is outside the unit's {1} special attacks", attackId, count);
}

}  // namespace Ruvan
