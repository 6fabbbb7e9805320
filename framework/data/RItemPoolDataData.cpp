/*
 * Ties the item pool columns to their row fields; the "id_weight" entries stay text and are not
 * split here.
 */
#include "framework/data/RItemPoolDataData.h"

namespace Ruvan {

const std::vector<RTableColumn<RItemPoolDataData>>& RItemPoolDataData::Columns() {
    using R = RItemPoolDataData;
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("RItemPoolType", &R::RItemPoolType),
        MakeColumn("RItemPoolName", &R::RItemPoolName),
        MakeColumn("RItemList", &R::RItemList),
    };
    return columns;
}

}  // namespace Ruvan
