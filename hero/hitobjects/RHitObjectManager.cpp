#include "hero/hitobjects/RHitObjectManager.h"

#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RHitObjectManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
