#pragma once

#include <cstdint>

#include "framework/data/RItemDataData.h"
#include "items/model/RItemManager.h"

namespace Ruvan {

// Every thing the hero can own, hold, buy, throw or see lying in the arena: the item id, the
// item's own copy of its item-table row (code may change the copy, never the table), its class by
// id range and a few flags of the instance.
class RItem {
  public:
    RItem() = default;
    virtual ~RItem() = default;

    // Fills a fresh item for id `type`: the next instance id, the id, a copy of the row, the class
    // by id range, the durability of a shield. False, with nothing changed, when the item table has
    // no row for the id (logged).
    virtual bool Init(std::int32_t type);

    // Instance id: 1, 2, 3 ... in creation order for the whole process.
    std::int32_t ID = 0;
    // A held shield's remaining strength.
    float durability = 0.0f;
    // The pool an item lying on the ground was drawn from.
    RItemManager::RItemPoolTypeEnum sourcePool = RItemManager::RItemPoolTypeEnum::None;
    // A locked bag weapon is neither discarded nor sold by the bag's operations.
    bool isLocked = false;
    RItemManager::RItemClassEnum itemClass{};
    RItemDataData data;
    std::int32_t itemType = 0;
};

}  // namespace Ruvan
