#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace Ruvan {

// The run's coin wallet, and the counter that shows it: the statics hold the total and the event
// that tells every coin counter on screen that it changed; the component on a counter writes each
// new total into its text while it is enabled.
class GoldCount : public engine::Component {
  public:
    // The total.
    static std::int32_t Coin();
    // A new total raises CoinChangeAction once with it; the same total raises nothing.
    static void SetCoin(std::int32_t value);
    // Raised with the new total.
    static engine::Event<std::int32_t>& CoinChangeAction();
    // The total back to the start of a run's wallet, 0.
    static void Reset();
    static constexpr std::int32_t _StartCoin = 0;

    // Listening while enabled; enabling writes nothing until the next change.
    void OnEnable() override;
    void OnDisable() override;

    // Set on the component: the text that shows the total.
    engine::Ref<engine::TextMesh> CountText;

  private:
    void Show(std::int32_t total);
};

}  // namespace Ruvan
