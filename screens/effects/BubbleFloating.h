#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A bubble that tumbles at a random rate and breathes: its x and y shrink to between 0.8 and 0.9
// of their size and swell back together, its z half a cycle apart, never beyond defaultScale.
class BubbleFloating : public engine::Component {
  public:
    // The random tumble, shrink and cycle time; the shrunk size at once.
    void Start() override;
    void Update() override;

    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};

    const engine::Vector3& DeltaRotation() const { return _deltaRotation; }
    const engine::Vector3& StartScale() const { return _startScale; }
    float ScaleDuration() const { return _scaleDuration; }

  private:
    // Degrees a second about x, y and z.
    engine::Vector3 _deltaRotation{0.0f};
    engine::Vector3 _startScaleMult{1.0f};
    engine::Vector3 _startScale{1.0f};
    float _scaleDuration = 0.0f;
    engine::Vector3 _scaleTimer{0.0f};
    engine::Vector3 _scaleDirection{1.0f};
};

}  // namespace Ruvan
