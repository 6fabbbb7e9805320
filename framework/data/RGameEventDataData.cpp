/*
 * Ties the column names of the game event table to the row fields they fill.
 */
#include "framework/data/RGameEventDataData.h"

namespace Ruvan {

const std::vector<RTableColumn<RGameEventDataData>>& RGameEventDataData::Columns() {
    using R = RGameEventDataData;
    // Built on the first call and shared by later ones.
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("EventID", &R::EventID),
        MakeColumn("EventName", &R::EventName),
        MakeColumn("PreEventList", &R::PreEventList),
    };
    return columns;
}

}  // namespace Ruvan
