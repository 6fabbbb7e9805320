#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace Ruvan {

// A symbol that pulses for ever: up to 1.2 times its size over 0.25 s and back over 0.25 s.
class SymbolAttention : public engine::Component {
  public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.25f;

    void Start() override;

    const engine::Vector3& InitScale() const { return _initScale; }

  private:
    engine::Vector3 _initScale{1.0f};
    engine::Sequence _pulse;
};

}  // namespace Ruvan
