/*
 * Builds its path at startup from the transform's current position, then turns each eased progress
 * into a share of the path's length and places the transform there. Startup has to run before
 * Apply, because the path is empty until then.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace engine {

PathTweener::PathTweener(Transform& transform, std::vector<Vector3> points, float duration,
                         PathOptions options)
    : transform_(transform), points_(std::move(points)), duration_(duration), options_(options) {}

void PathTweener::Startup() {
    std::vector<Vector3> all;
    all.reserve(points_.size() + 1);
    all.push_back(transform_.GetPosition());
    all.insert(all.end(), points_.begin(), points_.end());
    path_ = Path(std::move(all), options_.type, options_.resolution);
    startRotation_ = transform_.GetRotation();
}

void PathTweener::Apply(std::int64_t /*loop*/, double position, bool reversed) {
    const double length = LoopDuration();
    // A tween of no length goes straight to its end, or to its start when reversed.
    float progress = length > 0.0 ? static_cast<float>(position / length) : 1.0f;
    if (reversed) progress = 1.0f - progress;
    Place(EaseValue(ease, progress));
}

void PathTweener::Place(float share) {
    const Vector3 here = path_.PointAt(share);
    transform_.SetPosition(here);
    if (!options_.lookAhead) return;
    // The floor keeps a look-ahead of zero from comparing a point with itself.
    const float ahead = std::max(*options_.lookAhead, 0.0001f);
    // At the very end, look along the last stretch.
    Vector3 direction =
        share + ahead <= 1.0f ? path_.PointAt(share + ahead) - here : here - path_.PointAt(1.0f - ahead);
    // Coinciding points give no direction, so the rotation is left alone.
    if (glm::dot(direction, direction) > 1e-12f) transform_.SetRotation(LookRotation(direction));
}

void PathTweener::RewindApplied() {
    Place(0.0f);
    // Place may have turned the object along the path, so the original rotation is restored after
    // it.
    if (options_.lookAhead) transform_.SetRotation(startRotation_);
}

}  // namespace engine
