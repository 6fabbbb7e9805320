#include "units/manager/RUnitManager.h"

#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RUnitManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
