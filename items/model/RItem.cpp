#include "items/model/RItem.h"

#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: instance ids only grow.
    std::int32_t _ID = 0;
};
RManagerState<State> state("RItem");

}  // namespace

bool RItem::Init(std::int32_t type) {
    const RItemDataData* row = RDataSaver::RItemDataDic().Find(type, "RItem.Init");
    if (row == nullptr) return false;
    ID = ++state->_ID;
    itemType = type;
    // A copy by value: changing it (a wand's elements) never touches the table.
    data = *row;
    if (const auto itemClassOfId = RItemManager::ClassOf(type);
        itemClassOfId != RItemManager::RItemClassEnum{})
        itemClass = itemClassOfId;
    durability = data.ExHP > 0 ? static_cast<float>(data.ExHP) : 0.0f;
    isLocked = false;
    return true;
}

}  // namespace Ruvan
