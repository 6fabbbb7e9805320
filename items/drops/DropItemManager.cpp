#include "items/drops/DropItemManager.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace Ruvan {
namespace {

struct RunState {
    float _lastDropTime = 0.0f;
    int coinsDropped = 0;
};

RunState& Run() {
    static RunState state;
    return state;
}

}  // namespace

float DropItemManager::DropCoins(const engine::Vector3& /*pos*/, int count, bool /*autoCollect*/) {
    const int coins = std::max(0, count);
    const float t = 0.01f + 0.02f * static_cast<float>(coins);
    Run()._lastDropTime = std::max(Run()._lastDropTime, engine::Time::GetTime() + t);
    Run().coinsDropped += coins;
    return t;
}

bool DropItemManager::IsAllDropDone() {
    return engine::Time::GetTime() > Run()._lastDropTime;
}

float DropItemManager::GetLastDropTime() {
    return Run()._lastDropTime;
}

int DropItemManager::GetCoinsDropped() {
    return Run().coinsDropped;
}

void DropItemManager::ResetStatics() {
    Run() = RunState{};
}

}  // namespace Ruvan
