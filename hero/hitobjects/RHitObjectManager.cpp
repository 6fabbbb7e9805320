#include "hero/hitobjects/RHitObjectManager.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

int RHitObjectManager::UnitLayerIndex() {
    return std::max(0, engine::Layers::NameToLayer("RUnit"));
}

void RHitObjectManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
