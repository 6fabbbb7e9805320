#include "items/drops/DropWeaponManager.h"

namespace Ruvan {

void DropWeaponManager::DestoryAllWeapon() {}

std::shared_ptr<RItem> DropWeaponManager::GetItem(RUnit* /*unit*/) {
    return nullptr;
}

engine::SceneObject* DropWeaponManager::FindWeapon(const RNPC& /*npc*/) {
    return nullptr;
}

}  // namespace Ruvan
