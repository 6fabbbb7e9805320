#include "items/drops/GoldCount.h"

#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the total.
    std::int32_t _coin = 0;
    // Process-long: the counters on screen listen for the whole process.
    engine::Event<std::int32_t> CoinChangeAction;
};
RManagerState<State> state("GoldCount");

}  // namespace

std::int32_t GoldCount::Coin() {
    return state->_coin;
}

void GoldCount::SetCoin(std::int32_t value) {
    if (value == state->_coin) return;
    state->_coin = value;
    state->CoinChangeAction.Invoke(value);
}

void GoldCount::Reset() {
    SetCoin(0);
}

engine::Event<std::int32_t>& GoldCount::CoinChangeAction() {
    return state->CoinChangeAction;
}

}  // namespace Ruvan
