#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Ruvan {

// A symbol that appears, bobs up and down for ever and turns about its vertical axis.
class SymbolFloating : public engine::Component {
  public:
    static constexpr float kGrowTime = 1.0f;
    static constexpr float kRise = 0.3f;
    static constexpr float kRiseTime = 1.3f;

    // From scale 0 to startScale over 1 s; rises 0.3 over 1.3 s and sinks back, in-out-sine.
    void Start() override;
    // Turns by rotateSpeed degrees a second about its own vertical axis.
    void Update() override;

    // Degrees per second.
    float rotateSpeed = 60.0f;
    float startScale = 1.2f;

  private:
    engine::Tween _grow;
    engine::Sequence _float;
};

}  // namespace Ruvan
