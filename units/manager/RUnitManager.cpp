#include "units/manager/RUnitManager.h"

#include "engine/content/Instantiate.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/assets/RAssetManager.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "items/totems/TotemSlot.h"
#include "npcs/tower/StoneTower.h"
#include "screens/effects/LightData.h"

namespace Ruvan {
namespace {

// Lives as long as the process: unit ids are never handed out twice.
struct UnitIdState {
    std::int32_t _ID = 0;
};

UnitIdState& Ids() {
    static UnitIdState state;
    return state;
}

// The run's state, with the values of a new process.
struct RunState {
    std::vector<RUnitManager::LightEntry> Lights;
    std::int32_t NewGamePlusCount = 0;
    bool showDamageNumber = true;
    engine::Ref<Ruvan::StoneTower> StoneTower;
    std::vector<TotemSlot> TotemSlots;
};

RunState& Run() {
    static RunState state;
    return state;
}

}  // namespace

void RUnitManager::Awake() {
    if (!engine::Preferences::HasKey("DamageNumber")) engine::Preferences::SetInt("DamageNumber", 1);
    Run().showDamageNumber = engine::Preferences::GetInt("DamageNumber") > 0;
}

void RUnitManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    // The UI root, before the screen manager's listener builds its layers under it.
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        if (auto root = RAssetManager::LoadPrefab("UICanvas"); root != nullptr) {
            UIManager = engine::Instantiate(*root);
        } else {
            engine::Log::Error("The UI root template UICanvas is missing");
        }
    }
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

std::int32_t RUnitManager::ID() {
    return ++Ids()._ID;
}

std::vector<RUnitManager::LightEntry>& RUnitManager::Lights() {
    return Run().Lights;
}

std::int32_t& RUnitManager::NewGamePlusCount() {
    return Run().NewGamePlusCount;
}

bool& RUnitManager::showDamageNumber() {
    return Run().showDamageNumber;
}

engine::Ref<Ruvan::StoneTower>& RUnitManager::StoneTower() {
    return Run().StoneTower;
}

std::vector<TotemSlot>& RUnitManager::TotemSlots() {
    return Run().TotemSlots;
}

bool RUnitManager::IsPhantom(std::uint32_t flag) {
    return ((flag >> 12) & 0xFu) == 1u;
}

void RUnitManager::ResetStatics() {
    Run() = RunState{};
}

}  // namespace Ruvan
