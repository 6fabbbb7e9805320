/*
 * Decides how a hit on a shield bearer is treated, from the shield's collider, the collider
 * touched and the hit's move type. An enabled collider is what counts as a raised shield, so the
 * owner raises and lowers it by switching that collider. The rules keep no state; AlertFrom alone
 * changes the unit.
 */
#include "npcs/armed/ArmedHitRules.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {
namespace {

using MoveType = RHitObjectManager::MoveTypeEnum;

bool IsRaised(const engine::Collider* shieldCol) {
    return shieldCol != nullptr && shieldCol->IsEnabled();
}

}  // namespace

bool ArmedHitRules::IsFrontalBlock(const RNPC& unit, const engine::Collider* shieldCol, const RHitObject& hit,
                                   const engine::Collider* touched) {
    // A touch on the shield itself is left to IsShieldHit, so the two rules never both claim one
    // hit.
    if (!IsRaised(shieldCol) || touched == shieldCol) return false;
    if (hit.colliderData.moveType != MoveType::Melee) return false;
    const engine::Transform& transform = unit.GetTransform();
    const engine::Vector3 toHit = hit.GetPosition() - transform.GetPosition();
    // The limit is included, so at 90 degrees a swing from exactly the side is still blocked.
    return engine::Angle(transform.GetForward(), toHit) <= kBlockAngle;
}

bool ArmedHitRules::IsShieldHit(const engine::Collider* shieldCol, const RHitObject& hit,
                                const engine::Collider* touched) {
    return IsRaised(shieldCol) && touched == shieldCol && hit.colliderData.moveType != MoveType::Fixed;
}

bool ArmedHitRules::Chance(int inHundred) {
    // With a chance of 20 the draws 0 to 19 succeed; a chance of 0 never does.
    return engine::Random::Range(0, 100) < inHundred;
}

void ArmedHitRules::AlertFrom(RNPC& unit, const RHitObject& hit) {
    if (unit.GetIsAlert() || hit.isOwnerPhantom) return;
    const engine::Vector3 position = unit.GetTransform().GetPosition();
    // The heading is subtracted to look back toward the source: a unit at z 10 with sight 8, hit
    // along -z, is alerted to z 18.
    unit.SetAlert(position - engine::SafeNormalize(hit.dir) * unit.sight);
}

}  // namespace Ruvan
