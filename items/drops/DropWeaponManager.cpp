#include "items/drops/DropWeaponManager.h"

namespace Ruvan {

void DropWeaponManager::DestoryAllWeapon() {}

std::shared_ptr<RItem> DropWeaponManager::GetItem(RUnit* /*unit*/) {
    return nullptr;
}

}  // namespace Ruvan
