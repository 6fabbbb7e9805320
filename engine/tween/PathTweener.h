#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenBase.h"

namespace engine {

class Transform;

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;
    // When set, the object turns to look along the path, at the point this share of it ahead.
    std::optional<float> lookAhead;
};

// Moves a transform's world position along a path that starts where the object stands when the
// tween starts and runs through the given points.
class PathTweener final : public TweenBase {
  public:
    PathTweener(Transform& transform, std::vector<Vector3> points, float duration, PathOptions options);

    double LoopDuration() const override { return duration_ > 0.0f ? duration_ : 0.0; }
    const Path& GetPath() const { return path_; }

  protected:
    void Startup() override;
    void Apply(std::int64_t loop, double position, bool reversed) override;
    void RewindApplied() override;

  private:
    void Place(float share);

    Transform& transform_;
    std::vector<Vector3> points_;
    float duration_;
    PathOptions options_;
    Path path_;
    Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
