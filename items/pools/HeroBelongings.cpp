/*
 * Passes ownership questions on to the current hero. The hero is looked up anew on each call and
 * no pointer is kept, so the answers follow a change of hero. Nothing is counted or stored here;
 * the rules for what counts lie with RPlayer.
 */
#include "items/pools/HeroBelongings.h"

#include "hero/player/RPlayer.h"

namespace Ruvan {

int HeroBelongings::GetOwnedItemCount(std::int32_t itemType) {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr ? hero->GetOwnedItemCount(itemType) : 0;
}

int HeroBelongings::GetOwnedGoldenRingCount() {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr ? hero->GetOwnedGoldenRingCount() : 0;
}

int HeroBelongings::GetOwnedWeaponCount(std::int32_t category, std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr ? hero->GetOwnedWeaponCount(category, rarity) : 0;
}

int HeroBelongings::GetOwnedActiveItemCount(std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr ? hero->GetOwnedActiveItemCount(rarity) : 0;
}

bool HeroBelongings::HasWandWithRarity(std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    // The null test must stay on the left: && stops there when no hero exists.
    return hero != nullptr && hero->HasWandWithRarity(rarity);
}

bool HeroBelongings::HasActiveItemWithRarity(std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && hero->HasActiveItemWithRarity(rarity);
}

// RDropItem asks this once HP is full; a false answer leaves the heart on the floor.
bool HeroBelongings::IsHeartBottleEquipped() {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && hero->IsHeartBottleEquipped();
}

// The same question for crystals, asked once mana is full.
bool HeroBelongings::IsManaBottleEquipped() {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && hero->IsManaBottleEquipped();
}

}  // namespace Ruvan
