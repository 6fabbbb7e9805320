/*
 * Works out the scale factor for the canvas on the same object. Each setter stores its value and
 * calls Apply, which has the canvas lay itself out; a root overlay canvas then calls back into
 * ComputeScaleFactor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include "engine/content/ComponentRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    reference_ = resolution;
    Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Apply();
}
void CanvasScaler::SetScaleFactor(float factor) {
    // Stored unchecked; ComputeScaleFactor uses 1 in place of a zero or negative factor.
    constantFactor_ = factor;
    Apply();
}

float CanvasScaler::ComputeScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_ > 0.0f ? constantFactor_ : 1.0f;
    // Keeps the divisions and logarithms below away from a zero or negative reference.
    if (reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
    const Vector2 screen = Screen::Size();
    // Blended in log space, so matching half width and half height is symmetric.
    const float logWidth = std::log2(screen.x / reference_.x);
    const float logHeight = std::log2(screen.y / reference_.y);
    // For a 1600 x 600 screen and an 800 x 600 reference the logs are 1 and 0: match 0 gives 2,
    // match 1 gives 1, and match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>(); canvas != nullptr) canvas->UpdateLayout();
}

STONETOWER_COMPONENT(CanvasScaler, c) {
    c.Property("uiScaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode)
        .Property("referenceResolution", &CanvasScaler::GetReferenceResolution,
                  &CanvasScaler::SetReferenceResolution)
        .Property("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                  &CanvasScaler::SetMatchWidthOrHeight)
        .Property("scaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor);
}

}  // namespace engine
