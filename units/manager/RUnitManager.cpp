#include "units/manager/RUnitManager.h"

#include "engine/content/Instantiate.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: the UI root is made once.
struct State {
    engine::Ref<engine::SceneObject> UIManager;
};
RManagerState<State> state("RUnitManager");

}  // namespace

engine::Ref<engine::SceneObject>& RUnitManager::UIManager() {
    return state->UIManager;
}

void RUnitManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    // The UI root, before the screen manager's listener builds its layers under it.
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        if (auto root = RAssetManager::LoadPrefab("UICanvas"); root != nullptr) {
            state->UIManager = engine::Instantiate(*root);
        } else {
            engine::Log::Error("The UI root template UICanvas is missing");
        }
    }
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

}  // namespace Ruvan
