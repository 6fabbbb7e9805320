/*
 * Fires one shot, then stores on it how many splinters it will make.
 */
#include "hero/weapons/SplinterWand.h"

#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/WandSpray.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

void SplinterWand::Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir) {
    if (unit == nullptr) return;
    const RPlayer* hero = AsHero(unit);
    RHitObject* h = Shoot(unit, startPos, dir);
    if (h == nullptr) return;
    // Three paths store 4. The count is set on this object only, after the factory has filled its
    // collider data.
    h->colliderData.subItemCount = hero != nullptr ? WandSpray::PathCount(*hero) + 1 : 2;
    h->AffectsByUnitSpeed(*unit);
}

}  // namespace Ruvan
