#include "items/drops/DropItemManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the moment of the last scheduled drop and the coins scheduled so far.
    float _lastDropTime = 0.0f;
    int coinsDropped = 0;
    // Run: the pickable pickups lying about.
    int pickableItems = 0;
};
RManagerState<State> state("DropItemManager");

}  // namespace

float DropItemManager::DropCoins(const engine::Vector3& /*pos*/, int count, bool /*autoCollect*/) {
    const int coins = std::max(0, count);
    const float t = 0.01f + 0.02f * static_cast<float>(coins);
    state->_lastDropTime = std::max(state->_lastDropTime, engine::Time::GetTime() + t);
    state->coinsDropped += coins;
    return t;
}

bool DropItemManager::IsAllDropDone() {
    return engine::Time::GetTime() > state->_lastDropTime;
}

void DropItemManager::DestroyAllItem() {}

void DropItemManager::DestroyAllDropItems() {
    state->_lastDropTime = std::numeric_limits<float>::lowest();
    state->pickableItems = 0;
}

int DropItemManager::PickableItemCount() {
    return state->pickableItems;
}

int& DropItemManager::PickableItems() {
    return state->pickableItems;
}

float DropItemManager::GetLastDropTime() {
    return state->_lastDropTime;
}

int DropItemManager::GetCoinsDropped() {
    return state->coinsDropped;
}

}  // namespace Ruvan
