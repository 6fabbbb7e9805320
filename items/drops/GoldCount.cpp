#include "items/drops/GoldCount.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/TextMesh.h"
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

engine::Event<std::int32_t>& GoldCount::CoinChangeAction() {
    return state->CoinChangeAction;
}

void GoldCount::Reset() {
    SetCoin(_StartCoin);
}

void GoldCount::OnEnable() {
    state->CoinChangeAction.Add(this, &GoldCount::Show);
}

void GoldCount::OnDisable() {
    state->CoinChangeAction.Remove(this, &GoldCount::Show);
}

void GoldCount::Show(std::int32_t total) {
    if (engine::TextMesh* text = CountText.Get(); text != nullptr) text->SetText(std::to_string(total));
}

STONETOWER_COMPONENT(GoldCount, c) {
    c.Field("CountText", &GoldCount::CountText);
}

}  // namespace Ruvan
