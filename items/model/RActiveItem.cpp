/*
 * Works out an active item's mana cost afresh on each call, so a change in the hero's manaCharge
 * counts at once.
 */
#include "items/model/RActiveItem.h"

#include <algorithm>

#include "hero/player/RPlayer.h"

namespace Ruvan {

std::int32_t RActiveItem::GetCD() const {
    const auto c = static_cast<std::int32_t>(data.Cooldown);
    const RPlayer* hero = RPlayer::Instance();
    const bool legendary = data.Rarity == static_cast<std::int32_t>(RItemManager::RItemRarityEnum::Legendary);
    // A cost of 3 becomes 2, while 1 stays 1.
    if (legendary && hero != nullptr && hero->manaCharge >= 2) return std::max(1, c - 1);
    return c;
}

}  // namespace Ruvan
