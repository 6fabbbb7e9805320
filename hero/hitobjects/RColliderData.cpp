/*
 * Fills a collider value from one data row by plain copies and enum casts; a size list that does
 * not hold exactly three values leaves the size already there.
 */
#include "hero/hitobjects/RColliderData.h"

#include "framework/data/RHitObjectDataData.h"

namespace Ruvan {

void RColliderData::FromRow(const RHitObjectDataData& row) {
    angle = row.angle;
    colliderType = static_cast<RHitObjectManager::ColliderTypeEnum>(row.colliderType);
    subItemType = row.subItem;
    subItemCount = row.subItemCount;
    moveType = static_cast<RHitObjectManager::MoveTypeEnum>(row.moveType);
    radius = row.radius;
    // The reader holds size to three values.
    if (row.size.size() == 3) size = engine::Vector3(row.size[0], row.size[1], row.size[2]);
    targetCount = row.TargetCount;
}

}  // namespace Ruvan
