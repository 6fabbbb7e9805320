/*
 * Lifts a low alert point to the standard shot height; a higher one, and x and z, stay unchanged.
 */
#include "npcs/totems/ShootingTotemRules.h"

#include <algorithm>

#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

engine::Vector3 ShootingTotemRules::RaisedAlertPos(const RNPC& totem) {
    engine::Vector3 p = totem.GetAlertPos();
    p.y = std::max(p.y, RHitObjectManager::STANDARD_HEIGHT);
    return p;
}

}  // namespace Ruvan
