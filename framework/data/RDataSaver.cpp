#include "framework/data/RDataSaver.h"

#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RDataSaver::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
