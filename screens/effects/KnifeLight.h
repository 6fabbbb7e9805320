#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

namespace engine {
class LineRenderer;
}

namespace Ruvan {

// The arc a close-range swing draws: a coloured line along the swing's reach and opening that
// shows for 0.1 s, fades out over 0.1 s of game time and returns its object to the pool.
class KnifeLight : public engine::Component {
  public:
    // The colours at the two ends of a line.
    struct LineColors {
        engine::Color start = engine::kWhite;
        engine::Color end = engine::kWhite;
    };

    // One point per 10 degrees of the opening, at least 2.
    static constexpr float kDegreesPerPoint = 10.0f;
    // The arc lies this much inside the swing's radius.
    static constexpr float kRadiusInset = 0.48f;
    static constexpr float kShowTime = 0.1f;
    static constexpr float kFadeTime = 0.1f;

    // Taken from the pool: the line hidden until a swing draws it.
    void OnEnable() override;
    // Draws one arc of radius R and opening Angle (degrees) in colour C on the object's x-z plane,
    // centred on its +x axis; a full circle from 360 degrees on.
    void Hit(float R, float Angle, const engine::Color& C);

    // Set on the template.
    engine::Ref<engine::LineRenderer> Line;
    engine::Color StartColor = engine::kWhite;
    LineColors StartC;
    LineColors EndC;

  private:
    void SetLineColors(float fade);

    engine::Tween _fade;
};

}  // namespace Ruvan
