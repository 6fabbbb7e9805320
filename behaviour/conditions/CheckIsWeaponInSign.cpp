#include "behaviour/conditions/CheckIsWeaponInSign.h"

#include "behaviour/base/TaskAgent.h"
#include "engine/bt/TaskRegistry.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsWeaponInSign::GetLabel() const {
    return "IsSeeWeapon";
}

std::string CheckIsWeaponInSign::CheckAgent() const {
    return TaskAgent::NeedWeapon(*this);
}

bool CheckIsWeaponInSign::Check(RNPC& unit) {
    if (unit.unitState.isDead || !unit.IsOnGround() || unit.weapon == nullptr) return false;
    const bool emptyHanded =
        unit.weapon->data.RItemType == static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon) ||
        unit.weapon->data.ItemClass == 0;
    return emptyHanded && DropWeaponManager::FindWeapon(unit) != nullptr;
}

STONETOWER_TASK(CheckIsWeaponInSign, /*t*/) {}

}  // namespace Ruvan
