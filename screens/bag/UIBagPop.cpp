#include "screens/bag/UIBagPop.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the cells unlocked so far.
    std::int32_t NumWeaponGrid = UIBagPop::kStartWeaponGrid;
    std::int32_t NumItemGrid = UIBagPop::kStartItemGrid;
};
RManagerState<State> state("UIBagPop");

}  // namespace

std::int32_t& UIBagPop::NumWeaponGrid() {
    return state->NumWeaponGrid;
}

bool UIBagPop::CheckWeaponCapacity() {
    return static_cast<std::int32_t>(RPlayer::WeaponList().size()) < state->NumWeaponGrid;
}

std::int32_t& UIBagPop::NumItemGrid() {
    return state->NumItemGrid;
}

bool UIBagPop::CheckItemCapacity() {
    return static_cast<std::int32_t>(RPlayer::ActiveItemList().size()) < kHudItemSlots + state->NumItemGrid;
}

void UIBagPop::ResetBagCapacity() {
    state->NumWeaponGrid = kStartWeaponGrid;
    state->NumItemGrid = kStartItemGrid;
}

STONETOWER_COMPONENT(UIBagPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
