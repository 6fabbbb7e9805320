#include "framework/ui/RUIManager.h"

#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RUIManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RUIManager::OpenUI(UINameEnum name, const UIData* /*data*/) {
    engine::Log::Info(engine::Format("RUIManager: no screens yet, {0} not opened", EnumName(name)));
}

}  // namespace Ruvan
