/*
 * Counts living units of one type in the asking unit's clan, using CheckFriendNumber's count, and
 * compares the result with the parameter.
 */
#include "behaviour/compare/CheckUnitNumber.h"

#include "behaviour/compare/CheckFriendNumber.h"
#include "engine/bt/TaskRegistry.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckUnitNumber::GetLabel() const {
    return "Unit:" + unit.ToString() + std::string(engine::CompareLabel(checkType)) + number.ToString();
}

bool CheckUnitNumber::Check(RNPC& self) {
    // `unit` is the type parameter here, not the asking unit. Its value is copied because
    // CountAllies takes a pointer, with null meaning every type.
    const int type = unit.GetValue();
    return engine::Compare(CheckFriendNumber::CountAllies(self, &type), checkType, number.GetValue());
}

STONETOWER_TASK(CheckUnitNumber, t) {
    t.Param("unit", &CheckUnitNumber::unit)
        .Param("checkType", &CheckUnitNumber::checkType)
        .Param("number", &CheckUnitNumber::number);
}

}  // namespace Ruvan
