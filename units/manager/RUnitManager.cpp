#include "units/manager/RUnitManager.h"

#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/services/Log.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {

void RUnitManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    // The UI root, before the screen manager's listener builds its layers under it.
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        if (auto root = engine::Assets::Load<engine::ObjectTemplate>("UICanvas", engine::AssetType::Prefabs);
            root) {
            UIManager = engine::Instantiate(root->Root());
        } else {
            engine::Log::Error("The UI root template UICanvas is missing");
        }
    }
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
