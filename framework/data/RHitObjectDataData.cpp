/*
 * Ties the column names of the hit object table to the row fields they fill, with the field's own
 * type deciding what a column holds. A new field stays at its default until it is given a column
 * here.
 */
#include "framework/data/RHitObjectDataData.h"

namespace Ruvan {

const std::vector<RTableColumn<RHitObjectDataData>>& RHitObjectDataData::Columns() {
    using R = RHitObjectDataData;
    // The size column alone carries a count rule: its three values are the half extents x, y and
    // z.
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("RHitObjectType", &R::RHitObjectType),
        MakeColumn("Name", &R::Name),
        MakeColumn("prefabName", &R::prefabName),
        MakeColumn("hitEffectName", &R::hitEffectName),
        MakeColumn("radius", &R::radius),
        MakeColumn("size", &R::size, RArrayCount::Exactly(3)),
        MakeColumn("angle", &R::angle),
        MakeColumn("colliderType", &R::colliderType),
        MakeColumn("moveType", &R::moveType),
        MakeColumn("speed", &R::speed),
        MakeColumn("duration", &R::duration),
        MakeColumn("attackSpeed", &R::attackSpeed),
        MakeColumn("TargetCount", &R::TargetCount),
        MakeColumn("TargetType", &R::TargetType),
        MakeColumn("trackLevel", &R::trackLevel),
        MakeColumn("subItem", &R::subItem),
        MakeColumn("subItemCount", &R::subItemCount),
    };
    return columns;
}

}  // namespace Ruvan
