#include "units/manager/RUnitManager.h"

#include "engine/content/Instantiate.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/assets/RAssetManager.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "items/totems/TotemSlot.h"
#include "npcs/tower/StoneTower.h"
#include "screens/effects/LightData.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the UI root is made once; unit ids are never handed out twice; the damage-number
    // setting is read when the manager is made and changed by the settings.
    engine::Ref<engine::SceneObject> UIManager;
    std::int32_t _ID = 0;
    bool showDamageNumber = true;
    // Run: the map's lights (refilled with every map), the pass, the tower and the totem grid (made
    // again by every run's set-up).
    std::vector<RUnitManager::LightEntry> Lights;
    std::int32_t NewGamePlusCount = 0;
    engine::Ref<Ruvan::StoneTower> StoneTower;
    std::vector<TotemSlot> TotemSlots;
};
RManagerState<State> state("RUnitManager");

}  // namespace

engine::Ref<engine::SceneObject>& RUnitManager::UIManager() {
    return state->UIManager;
}

void RUnitManager::Awake() {
    if (!engine::Preferences::HasKey("DamageNumber")) engine::Preferences::SetInt("DamageNumber", 1);
    state->showDamageNumber = engine::Preferences::GetInt("DamageNumber") > 0;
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

std::int32_t RUnitManager::ID() {
    return ++state->_ID;
}

std::vector<RUnitManager::LightEntry>& RUnitManager::Lights() {
    return state->Lights;
}

std::int32_t& RUnitManager::NewGamePlusCount() {
    return state->NewGamePlusCount;
}

bool& RUnitManager::showDamageNumber() {
    return state->showDamageNumber;
}

engine::Ref<Ruvan::StoneTower>& RUnitManager::StoneTower() {
    return state->StoneTower;
}

std::vector<TotemSlot>& RUnitManager::TotemSlots() {
    return state->TotemSlots;
}

bool RUnitManager::IsPhantom(std::uint32_t flag) {
    return ((flag >> 12) & 0xFu) == 1u;
}

}  // namespace Ruvan
