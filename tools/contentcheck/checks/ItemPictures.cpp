// Every item row has its picture: the HUD's item slots, the bag's cards and the item pop-ups show
// the sprite named after the row's Name.

#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "framework/data/RDataTables.h"
#include "tools/contentcheck/ContentCheck.h"

STONETOWER_CONTENT_CHECK(ItemPictures) {
    const auto items = context.Find<Ruvan::RItemData>(engine::AssetName::Lower(Ruvan::RItemData::kAssetName),
                                                      engine::AssetType::Configs);
    if (items == nullptr) return;  // the tables' check reports it
    for (const auto& row : items->dataArray)
        if (!context.Exists(row.Name, engine::AssetType::Textures))
            context.Problem("item pictures: no sprite \"" + row.Name + "\" for item " +
                            std::to_string(row.RItemType));
}
