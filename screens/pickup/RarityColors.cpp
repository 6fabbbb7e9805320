/*
 * Maps a rarity number to a tint, taking the alpha from the colour passed in so that a half-faded
 * text stays half-faded when tinted.
 */
#include "screens/pickup/RarityColors.h"

#include "items/model/RItemManager.h"

namespace Ruvan {

engine::Color RarityColors::Of(std::int32_t rarity, const engine::Color& current) {
    using Rarity = RItemManager::RItemRarityEnum;
    switch (static_cast<Rarity>(rarity)) {
        case Rarity::Common:
            return {1.0f, 1.0f, 1.0f, current.a};
        case Rarity::Rare:
            return {0.0f, 1.0f, 1.0f, current.a};
        case Rarity::Epic:
            return {1.0f, 0.0f, 1.0f, current.a};
        case Rarity::Legendary:
            return {1.0f, 1.0f, 0.0f, current.a};
        // Numbers outside the four named rarities land here too, as the cast checks no range.
        default:
            return current;
    }
}

}  // namespace Ruvan
