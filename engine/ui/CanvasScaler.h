#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a root canvas scales with the screen: a constant factor, or the screen compared with a
// reference resolution, matching its width (0), its height (1) or a blend of both.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode);
    Vector2 GetReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    float GetMatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float GetScaleFactor() const { return constantFactor_; }
    void SetScaleFactor(float factor);

    // The canvas scale factor for the current screen; 1 for a degenerate reference.
    float ComputeScaleFactor() const;

  private:
    void Apply();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantFactor_ = 1.0f;
};

}  // namespace engine
