/*
 * Ties the level table's columns to their row fields; monster entries stay text until RLevelEntry
 * parses them.
 */
#include "framework/data/RLevelDataData.h"

namespace Ruvan {

const std::vector<RTableColumn<RLevelDataData>>& RLevelDataData::Columns() {
    using R = RLevelDataData;
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("LevelAndWave", &R::LevelAndWave),
        MakeColumn("MonsterPool1", &R::MonsterPool1),
        MakeColumn("MonsterPool2", &R::MonsterPool2),
    };
    return columns;
}

}  // namespace Ruvan
