#include "items/drops/DropWeaponManager.h"

namespace Ruvan {

void DropWeaponManager::DestoryAllWeapon() {}

}  // namespace Ruvan
