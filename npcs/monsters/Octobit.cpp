/*
 * Fires one shot or a fan of three, chosen by unit type, and exposes four clips to the template.
 * Attack takes its direction from the current facing and reads no alert point, so the unit has to
 * be turned toward its target beforehand.
 */
#include "npcs/monsters/Octobit.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {

void Octobit::Initialize(const RUnitDataData& data) {
    _specialAttackCD = {0.2f, 0.3f};
    _specialAttackTimer = {0.0f, 0.0f};
    RNPC::Initialize(data);
}

void Octobit::Attack() {
    if (weapon == nullptr) return;
    // Type 303 still fires the single shot; 304 is the first to reach the fan.
    if (RUnitType < kFanType) {
        weapon->ForwardBulletAttack(this);
        return;
    }
    const engine::Transform& transform = GetTransform();
    const Vector3 forward = transform.GetForward();
    const Vector3 right = transform.GetRight();
    const Vector3 start =
        transform.GetPosition() + forward + Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f);
    // Forward plus a quarter of right is about 1.03 long, so it is normalized to keep the three
    // directions equal in length. The lean is about 14 degrees.
    weapon->Shoot(this, start, engine::SafeNormalize(forward + kFanSpread * right));
    weapon->Shoot(this, start, forward);
    weapon->Shoot(this, start, engine::SafeNormalize(forward - kFanSpread * right));
}

STONETOWER_COMPONENT(Octobit, c) {
    c.Base<RNPC>()
        .Field("animFly", &Octobit::animFly)
        .Field("animFlyUp", &Octobit::animFlyUp)
        .Field("animFlyDown", &Octobit::animFlyDown)
        .Field("animLanded", &Octobit::animLanded);
}

}  // namespace Ruvan
