#include "items/drops/DropWeaponManager.h"

#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the weapons on the ground.
    std::vector<std::shared_ptr<RItem>> GroundItems;
};
RManagerState<State> state("DropWeaponManager");

}  // namespace

void DropWeaponManager::DestoryAllWeapon() {
    state->GroundItems.clear();
}

std::shared_ptr<RItem> DropWeaponManager::GetItem(RUnit* /*unit*/) {
    return nullptr;
}

void DropWeaponManager::DropItem(const std::shared_ptr<RItem>& item, const engine::Vector3& /*pos*/) {
    if (item != nullptr) state->GroundItems.push_back(item);
}

const std::vector<std::shared_ptr<RItem>>& DropWeaponManager::GroundItems() {
    return state->GroundItems;
}

}  // namespace Ruvan
