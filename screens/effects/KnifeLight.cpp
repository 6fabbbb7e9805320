/*
 * Draws the arc of a swing and fades it away. Hit sets the colours, builds the points and starts a
 * delayed tween; the tween feeds SetLineColors a share from 0 to 1, and its completion despawns
 * the object.
 */
#include "screens/effects/KnifeLight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/RSpawnPool.h"

namespace Ruvan {

void KnifeLight::OnEnable() {
    if (engine::LineRenderer* line = Line.Get(); line != nullptr) line->SetEnabled(false);
}

void KnifeLight::Hit(float R, float Angle, const engine::Color& C) {
    engine::LineRenderer* line = Line.Get();
    if (line == nullptr) return;
    // 90 degrees give 9 points and 95 give 10; the minimum of 2 keeps the divisor n - 1 above
    // zero.
    const int n = std::max(2, static_cast<int>(std::ceil(Angle / kDegreesPerPoint)));
    StartColor = C;
    StartC = {C, C};
    const engine::Color clear(C.r, C.g, C.b, 0.0f);
    EndC = {clear, clear};
    line->startColor = C;
    line->endColor = C;
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(n));
    const float radius = R - kRadiusInset;
    for (int i = 0; i < n; ++i) {
        // Spreads the points evenly about the +x axis: for 90 degrees, 9 points lie 11.25 degrees
        // apart, from -45 to 45.
        const float a =
            glm::radians(Angle / static_cast<float>(n - 1) * static_cast<float>(i) - Angle / 2.0f);
        points.emplace_back(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
    }
    line->SetPositions(std::move(points));
    line->loop = Angle >= 360.0f;
    line->SetEnabled(true);

    // A fade still running from an earlier Hit would despawn the object while the new arc shows.
    _fade.Kill();
    _fade = engine::Tweens::To<float>(
                this, [] { return 0.0f; }, [this](const float& t) { SetLineColors(t); }, 1.0f, kFadeTime)
                .SetDelay(kShowTime)
                .OnComplete([this] { RSpawnPool::Despawn(&GetObject()); });
}

void KnifeLight::SetLineColors(float fade) {
    engine::LineRenderer* line = Line.Get();
    if (line == nullptr) return;
    line->startColor = glm::mix(StartC.start, EndC.start, fade);
    line->endColor = glm::mix(StartC.end, EndC.end, fade);
}

STONETOWER_COMPONENT(KnifeLight, c) {
    c.Field("Line", &KnifeLight::Line).Field("StartColor", &KnifeLight::StartColor);
}

}  // namespace Ruvan
