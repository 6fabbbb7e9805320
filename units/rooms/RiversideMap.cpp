/*
 * Registers the room and lets the character panel follow a walking hero, with the entry steps
 * inherited unchanged from the base.
 */
#include "units/rooms/RiversideMap.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the room set when it first runs.
    engine::Ref<RiversideMap> Instance;
};
RManagerState<State> state("RiversideMap");

}  // namespace

RiversideMap* RiversideMap::Instance() {
    return state->Instance.Get();
}

void RiversideMap::Start() {
    if (state->Instance.Get() == nullptr) state->Instance = this;
}

void RiversideMap::OnDestroy() {
    // Only the registered room empties the slot, so destroying another one leaves it in place.
    if (state->Instance.Get() == this) state->Instance = nullptr;
}

void RiversideMap::Update() {
    if (const RPlayer* hero = WalkingHero(); hero != nullptr) UpdateNpcPanel(*hero);
}

STONETOWER_COMPONENT(RiversideMap, c) {
    c.Base<NpcRoomBase>();
}

}  // namespace Ruvan
