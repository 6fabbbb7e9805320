#include "screens/bag/UIBagPop.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the cells unlocked so far.
    std::int32_t NumWeaponGrid = UIBagPop::kStartWeaponGrid;
    std::int32_t NumActiveItemGrid = UIBagPop::kStartActiveItemGrid;
    std::int32_t NumRingSlot = UIBagPop::kStartRingSlot;
    std::int32_t StatusCardResets = 0;
};
RManagerState<State> state("UIBagPop");

}  // namespace

std::int32_t& UIBagPop::NumWeaponGrid() {
    return state->NumWeaponGrid;
}

bool UIBagPop::CheckWeaponCapacity() {
    return static_cast<std::int32_t>(RPlayer::WeaponList().size()) < state->NumWeaponGrid;
}

bool UIBagPop::CheckItemCapacity() {
    return static_cast<std::int32_t>(RPlayer::ActiveItemList().size()) <
           kHudItemSlots + state->NumActiveItemGrid;
}

std::int32_t& UIBagPop::NumActiveItemGrid() {
    return state->NumActiveItemGrid;
}

std::int32_t& UIBagPop::NumRingSlot() {
    return state->NumRingSlot;
}

void UIBagPop::UnlockNewBagSlot() {
    if (state->NumWeaponGrid >= kMaxGrid || state->NumActiveItemGrid >= kMaxGrid) return;
    ++state->NumWeaponGrid;
    ++state->NumActiveItemGrid;
}

void UIBagPop::UnlockNewRingSlot() {
    if (state->NumRingSlot < kMaxRingSlot) ++state->NumRingSlot;
}

void UIBagPop::ResetStatusCard() {
    ++state->StatusCardResets;
}

std::int32_t& UIBagPop::StatusCardResets() {
    return state->StatusCardResets;
}

void UIBagPop::ResetBagCapacity() {
    state->NumWeaponGrid = kStartWeaponGrid;
    state->NumActiveItemGrid = kStartActiveItemGrid;
    state->NumRingSlot = kStartRingSlot;
}

STONETOWER_COMPONENT(UIBagPop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
