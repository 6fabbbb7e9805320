/*
 * Returns the follower to full size, eased or at once.
 */
#include "npcs/followers/Fatty.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void Fatty::ResetScale(bool withAnim) {
    // The stored scale and the phantom state change immediately in both cases; with the tween, the
    // visible size catches up over the next half second.
    _currentScale = 1.0f;
    if (withAnim) {
        engine::TransformTweens::Scale(GetTransform(), engine::Vector3(1.0f), 0.5f)
            .SetEase(engine::Ease::OutBack);
    } else {
        GetTransform().SetLocalScale(engine::Vector3(1.0f));
    }
    RUnitManager::SetPhantom(*this, false);
}

STONETOWER_COMPONENT(Fatty, c) {
    c.Base<RNPC>();
}

}  // namespace Ruvan
