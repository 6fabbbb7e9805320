#include "framework/pool/RSpawnPool.h"

#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RSpawnPool::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
