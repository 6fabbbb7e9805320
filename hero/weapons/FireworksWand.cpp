/*
 * Fires a loop of shots whose rise through the fan and speed both depend on g, the shot's place in
 * the loop.
 */
#include "hero/weapons/FireworksWand.h"

#include <algorithm>

#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/WandSpray.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

void FireworksWand::Fire(RUnit* unit, const Vector3& startPos, const Vector3& dir) {
    if (unit == nullptr) return;
    const RPlayer* hero = AsHero(unit);
    const int n = hero != nullptr ? WandSpray::PathCount(*hero) : 1;
    const float s = data.Spread + (hero != nullptr ? std::max(0.0f, hero->spread) : 0.0f);
    // With s = 20, two paths give a width of 8, and five or more give the full 20.
    const float w = std::min(static_cast<float>(n) / 5.0f * s, s);
    for (int i = 0; i < n; ++i) {
        const float g = static_cast<float>(i + 1) / static_cast<float>(n);
        RHitObject* h = Shoot(unit, startPos, WandSpray::RisingDirection(*unit, dir, w * g));
        // A failed shot is skipped and the rest still fly.
        if (h == nullptr) continue;
        h->speed = WandSpray::SprayedSpeed(h->speed, g);
        h->AffectsByUnitSpeed(*unit);
    }
}

}  // namespace Ruvan
