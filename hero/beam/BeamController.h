#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "framework/pool/PooledRef.h"

namespace engine {
class Collider;
class LineRenderer;
class Material;
class ParticleSystem;
}  // namespace engine

namespace Ruvan {

class RHitObject;

// The chain a beam hit object casts and draws each frame. From its own position it lays nodes
// along the hit object's direction, one segment (twice the row's size z) at a time, bending toward
// the tracked point, turning at hits while bounces remain and ending at the first hit or at the
// ground unless it pierces. Each segment is one box cast against the unit layer; the touched units
// of other clans become the hit object's hit records, and a hit effect is held on each touched
// unit while the beam touches it. It draws the chain with the line renderer on its object.
class BeamController : public engine::Component {
  public:
    using Vector3 = engine::Vector3;

    // Records a segment's box cast considers.
    static constexpr int kSegmentHits = 10;
    // The longest chain drawn, whatever the length asks for.
    static constexpr int kMaxNodes = 512;

    // Links a Beam hit object to the controller on its scene object, when there is one: the
    // controller's hit object, Init, the hit object's beamController and the length (its speed).
    static void Configure(RHitObject& hitObject);

    // Renderer off with no points, both effects inactive, no nodes, corners or held effects,
    // length 1, no tracked point.
    void Init();
    void SetLength(float v) { _length = v; }
    float GetLength() const { return _length; }
    engine::LineRenderer* GetLineRenderer() const { return _lineRender.Get(); }
    // Every held hit effect back to the pool.
    void ClearHitEffects();
    // Lays, casts and draws the chain; the touched units' records go into `results` from index 0
    // (nearer segments first) and their number is returned.
    int Cast(std::span<engine::RaycastHit> results);

    // Where the end effect stands (the beam's own position without one).
    Vector3 EndEffectPosition() const;
    const std::vector<Vector3>& GetNodes() const { return _nodes; }
    int GetNodeCount() const { return _nodeCount; }
    int GetCurrentNodeCount() const { return _currentNodeCount; }
    // The held hit effect on a collider, or null.
    engine::ParticleSystem* GetHitEffect(const engine::Collider* collider) const;
    int HitEffectCount() const { return static_cast<int>(_hitEffects.size()); }

    // Template settings.
    // How fast the line's texture scrolls; 0 or less does not scroll.
    float flowSpeed = 0.0f;
    // Multiplies the line width.
    float scaleFactor = 1.0f;
    // Runs on through hit units, and the ground does not end it.
    bool isPiercing = false;
    // 1: every node where this frame puts it; below 1 nodes lag behind the last drawing, the far
    // ones most.
    float flexibility = 1.0f;
    // Grows by one node per cast from the origin.
    bool isGrowing = false;
    engine::Ref<engine::ParticleSystem> effectStart;
    engine::Ref<engine::ParticleSystem> effectEnd;

    // The end node of the last drawing, where the end effect goes at the next one.
    Vector3 endPointNextFramePos{0.0f};
    // The hit object it belongs to, set by Configure.
    RHitObject* hitObj = nullptr;
    // The point the chain bends toward; zero for none. Written before each cast.
    Vector3 trackPos{0.0f};

  private:
    void RenderBeam();
    bool IsTouched(const engine::Collider* collider) const;

    engine::Ref<engine::LineRenderer> _lineRender;
    std::shared_ptr<engine::Material> _material;
    float _time = 0.0f;
    float _length = 1.0f;
    std::vector<Vector3> _nodes;
    // The turn of each bounce, by the bounces left when it was taken.
    std::map<std::int32_t, engine::Quaternion> _corners;
    int _nodeCount = 0;
    int _currentNodeCount = 0;
    std::vector<std::pair<engine::Ref<engine::Collider>, PooledRef<engine::ParticleSystem>>> _hitEffects;
    // Scratch of one cast: the touched colliders with their records in the order touched, and one
    // segment's box-cast results.
    std::array<const engine::Collider*, 20> _touched{};
    std::array<engine::RaycastHit, 20> _touchedHits{};
    int _touchedCount = 0;
    std::array<engine::RaycastHit, kSegmentHits> _segmentHits{};
};

}  // namespace Ruvan
