/*
 * Lays a beam's chain of nodes, finds the units it meets and draws it, all within one Cast.
 * Configure ties the controller to its hit object and resets it through Init; after that each Cast
 * rebuilds the nodes, gathers touched colliders in scratch arrays, calls RenderBeam and copies the
 * records out. The line renderer carries state between casts: its points are last drawing's nodes,
 * which the new ones may lag behind, and its disabled state marks a beam not yet drawn. Bounce
 * angles and held hit effects also last from cast to cast, until Init clears them.
 */
#include "hero/beam/BeamController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/Random.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using engine::Vector3;

// Switches the effect's whole scene object; an unset or vanished effect is skipped.
void SetEffectActive(const engine::Ref<engine::ParticleSystem>& effect, bool active) {
    if (engine::ParticleSystem* p = effect.Get(); p != nullptr) p->GetObject().SetActive(active);
}

}  // namespace

void BeamController::Configure(RHitObject& hitObject) {
    if (hitObject.colliderData.colliderType != RHitObjectManager::ColliderTypeEnum::Beam) return;
    engine::SceneObject* object = hitObject.GetObject();
    BeamController* beam = object != nullptr ? object->GetComponent<BeamController>() : nullptr;
    if (beam == nullptr) return;
    beam->hitObj = &hitObject;
    // Init sets the length back to 1, so SetLength has to come after it.
    beam->Init();
    hitObject.beamController = beam;
    beam->SetLength(hitObject.speed);
}

void BeamController::Init() {
    _lineRender = GetObject().GetComponentInChildren<engine::LineRenderer>(true);
    _material = nullptr;
    if (engine::LineRenderer* line = _lineRender.Get(); line != nullptr) {
        _material = line->GetMaterial(0);
        line->SetPositionCount(0);
        // RenderBeam takes a disabled line as the sign of a first drawing and then switches on the
        // line and both effects.
        line->SetEnabled(false);
    }
    SetEffectActive(effectStart, false);
    SetEffectActive(effectEnd, false);
    const engine::ParticleSystem* start = effectStart.Get();
    // The first drawing places the end effect here, so it starts at the beam's origin and not at
    // an earlier shot's end.
    endPointNextFramePos =
        start != nullptr ? start->GetTransform().GetPosition() : GetTransform().GetPosition();
    _nodeCount = 0;
    _currentNodeCount = 0;
    _time = 0.0f;
    _length = 1.0f;
    trackPos = Vector3(0.0f);
    // Dropping the corners gives the next shot new bounce angles.
    _corners.clear();
    _nodes.reserve(64);
    ClearHitEffects();
}

void BeamController::ClearHitEffects() {
    for (auto& [collider, effect] : _hitEffects)
        if (engine::ParticleSystem* p = effect.Get(); p != nullptr) RRenderUtils::DespawnParticle(p);
    _hitEffects.clear();
}

Vector3 BeamController::EndEffectPosition() const {
    const engine::ParticleSystem* end = effectEnd.Get();
    return end != nullptr ? end->GetTransform().GetPosition() : GetTransform().GetPosition();
}

engine::ParticleSystem* BeamController::GetHitEffect(const engine::Collider* collider) const {
    // The null test keeps a null argument from matching an entry whose collider is gone, as that
    // reference yields null too.
    for (const auto& [held, effect] : _hitEffects)
        if (held.Get() == collider && collider != nullptr) return effect.Get();
    return nullptr;
}

// Only the first _touchedCount slots belong to this cast; those behind them may still hold
// pointers from earlier ones.
bool BeamController::IsTouched(const engine::Collider* collider) const {
    return std::find(_touched.begin(), _touched.begin() + _touchedCount, collider) !=
           _touched.begin() + _touchedCount;
}

int BeamController::Cast(std::span<engine::RaycastHit> results) {
    _touchedCount = 0;
    _nodes.clear();
    _nodes.push_back(GetTransform().GetPosition());
    if (hitObj == nullptr) {
        _nodeCount = 1;
        RenderBeam();
        return 0;
    }
    const RHitObject& h = *hitObj;
    // Bounds the touched count by both the caller's span and the scratch arrays, so the copy at
    // the end fits.
    const int limit = std::min(static_cast<int>(results.size()), static_cast<int>(_touched.size()));
    const Vector3 size = h.colliderData.size;
    const float s = 2.0f * size.z;
    // N counts nodes, the origin included: length 10 with size z 0.5 gives s = 1 and N = 10, so
    // nine segments. The cap is applied while the value is still a float, so a huge quotient never
    // reaches the conversion to int.
    int N = s > 0.0f ? static_cast<int>(std::min(std::ceil(_length / s), static_cast<float>(kMaxNodes))) : 1;
    N = std::max(N, 1);
    if (isGrowing) {
        // A chain cut short stores its count here, so growth resumes from the cut: after a stop at
        // 5 nodes the next cast may lay 6.
        _currentNodeCount = std::min(_currentNodeCount + 1, kMaxNodes);
        N = std::min(_currentNodeCount, N);
    }
    // Direction, bounces and tracked point are copied, so turns during this cast leave the hit
    // object and trackPos as they were.
    Vector3 d = h.dir;
    std::int32_t b = h.bounce;
    Vector3 p = trackPos;
    const bool tracking = h.trackingLevel > 0.0f;
    const std::uint32_t mask = RHitObjectManager::UnitLayerMask();
    const engine::LineRenderer* line = _lineRender.Get();
    const std::string& hitEffectName = h.GetHitEffectName();

    bool ended = false;
    if (N <= 1) {
        _nodeCount = N;
        ended = true;
    }
    for (int i = 1; !ended && i < N; ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(N);
        const Vector3& previous = _nodes[static_cast<std::size_t>(i - 1)];
        Vector3 e = d;
        if (tracking && p != Vector3(0.0f)) {
            // Not rescaled: a bent segment is shorter.
            const float weight = std::clamp(fraction * (1.3f - h.trackingLevel), 0.0f, 1.0f);
            // At fraction 0.5 and tracking level 0.3 the weight is 0.5 * 1.0 = 0.5. Levels of 1.3
            // and up give 0, no bend. The bend starts from d each time and does not add up in it.
            e = glm::mix(d, engine::SafeNormalize(p - previous), weight);
        }
        Vector3 q = previous + e * s;
        // The line still holds the last drawing, as RenderBeam runs after this loop. With
        // flexibility 0.5, a node at fraction 0.9 moves 0.55 of the way to its new place, one at
        // 0.1 moves 0.95.
        if (flexibility < 1.0f && line != nullptr && line->GetPositionCount() > i)
            q = glm::mix(line->GetPosition(i), q, flexibility + (1.0f - fraction) * (1.0f - flexibility));
        _nodes.push_back(q);
        // Once the limit is reached the remaining nodes are laid without casts, turns or the
        // ground test.
        if (_touchedCount >= limit) continue;

        // Read from the vector again, because push_back may have moved the nodes and left
        // `previous` dangling.
        const Vector3& from = _nodes[static_cast<std::size_t>(i - 1)];
        const Vector3 center = (from + q) * 0.5f;
        const Vector3 along = engine::SafeNormalize(q - from);
        // The components of the direction taken as Euler degrees: the box stays close to the world
        // axes, which the content is tuned to.
        const engine::Quaternion orientation = engine::QuaternionFromEuler(along);
        const int found =
            engine::Physics::BoxCast(center, size, along, _segmentHits, orientation, 0.0f, mask);
        bool hit = false;
        for (int k = 0; k < found; ++k) {
            const engine::RaycastHit& record = _segmentHits[static_cast<std::size_t>(k)];
            const engine::Collider* collider = record.GetCollider();
            // A collider already met by an earlier segment is passed over, so it gives one record
            // and cannot use up a second bounce where neighbouring boxes overlap.
            if (collider == nullptr || IsTouched(collider)) continue;
            const RUnit* unit = RUnit::FromCollider(collider);
            if (unit == nullptr || unit->clanType == h.clanType) continue;
            _touched[static_cast<std::size_t>(_touchedCount)] = collider;
            _touchedHits[static_cast<std::size_t>(_touchedCount)] = record;
            ++_touchedCount;
            hit = true;
            if (_touchedCount >= limit) break;
        }
        if (hit) {
            // A hit that ends the chain spawns no held effect; only one the beam runs on from
            // does.
            if (b > 0 || isPiercing) {
                // The effect sits on the first collider the box met, which may be one the scan passed.
                const engine::Collider* first = _segmentHits[0].GetCollider();
                if (first != nullptr && GetHitEffect(first) == nullptr && !hitEffectName.empty()) {
                    engine::ParticleSystem* effect = RRenderUtils::SpawnParticle(
                        hitEffectName, false, nullptr, true, first->ClosestPoint(_nodes[0]), false);
                    if (effect != nullptr)
                        _hitEffects.emplace_back(
                            engine::Ref<engine::Collider>(const_cast<engine::Collider*>(first)),
                            PooledRef<engine::ParticleSystem>(effect));
                }
            }
            if (b > 0) {
                // The angle is drawn once per number of bounces left and then reused, so the beam
                // keeps its shape from frame to frame. Turning about the up axis leaves the
                // direction's height unchanged.
                auto corner = _corners.find(b);
                if (corner == _corners.end()) {
                    float a = engine::Random::Range(20.0f, 70.0f);
                    if (engine::Random::Range(0, 2) == 0) a = -a;
                    corner = _corners.emplace(b, glm::angleAxis(glm::radians(a), engine::kUp)).first;
                }
                d = corner->second * d;
                // Without this the rest of the chain would bend back toward the tracked point
                // after the turn.
                if (tracking) p = Vector3(0.0f);
                --b;
            } else if (!isPiercing) {
                // Node i stays as the end point, so the count is i + 1.
                _nodeCount = _currentNodeCount = i + 1;
                ended = true;
                break;
            }
        }
        // Height 0 is taken as the ground. The first segment is exempt, so a beam that starts low
        // still has one.
        if (!isPiercing && i >= 2 && center.y <= 0.0f) {
            // The ground ends the chain before this node.
            _nodes.pop_back();
            _nodeCount = _currentNodeCount = i;
            ended = true;
            break;
        }
    }
    if (!ended) _nodeCount = N;
    RenderBeam();

    // Held effects follow their units while touched; the others go back.
    std::erase_if(_hitEffects, [this](auto& entry) {
        const engine::Collider* collider = entry.first.Get();
        engine::ParticleSystem* effect = entry.second.Get();
        if (collider != nullptr && IsTouched(collider)) {
            // The effect sits on the side of the collider facing the beam's origin.
            if (effect != nullptr) effect->GetTransform().SetPosition(collider->ClosestPoint(_nodes[0]));
            return false;
        }
        // This also returns effects whose collider no longer exists.
        if (effect != nullptr) RRenderUtils::DespawnParticle(effect);
        return true;
    });

    for (int k = 0; k < _touchedCount; ++k)
        results[static_cast<std::size_t>(k)] = _touchedHits[static_cast<std::size_t>(k)];
    return _touchedCount;
}

void BeamController::RenderBeam() {
    engine::LineRenderer* line = _lineRender.Get();
    if (line == nullptr) return;
    if (!line->IsEnabled()) {
        line->SetEnabled(true);
        SetEffectActive(effectStart, true);
        SetEffectActive(effectEnd, true);
    }
    // The id, not the name: a beam scrolls its line every frame.
    static const int mainTex = engine::ShaderProperty::ToId("_MainTex");
    if (flowSpeed > 0.0f && _material != nullptr)
        _material->SetTextureOffset(mainTex, engine::Vector2(-(engine::Time::GetTime() * flowSpeed), 0.0f));
    // Adds one frame's time per drawing, so it matches the beam's age only while Cast runs once a
    // frame.
    _time += engine::Time::DeltaTime();

    float width = 0.0f;
    float duration = 0.0f;
    if (hitObj != nullptr) {
        width = hitObj->colliderData.size.x * scaleFactor;
        duration = hitObj->duration;
    }
    // With duration 1 the fade lasts 0.2, so at time 0.9 the width is halved. Durations of 0.15 or
    // less never narrow.
    const float fade = duration > 0.3f ? 0.2f : 0.15f;
    // The line narrows over its last moments.
    if (duration - _time < fade && duration > fade) width *= (duration - _time) / fade;
    line->startWidth = width;
    line->endWidth = width;

    // Keeps the loop within the nodes actually laid.
    const int count = std::clamp(_nodeCount, 0, static_cast<int>(_nodes.size()));
    line->SetPositionCount(count);
    for (int k = 0; k < count; ++k)
        line->SetPosition(k, _nodes[static_cast<std::size_t>(k)]);
    if (engine::ParticleSystem* end = effectEnd.Get(); end != nullptr)
        end->GetTransform().SetPosition(endPointNextFramePos);
    if (count > 0) endPointNextFramePos = _nodes[static_cast<std::size_t>(count - 1)];
}

// Only the template settings are registered; the hit object and tracked point are filled in at run
// time.
STONETOWER_COMPONENT(BeamController, c) {
    c.Field("flowSpeed", &BeamController::flowSpeed)
        .Field("scaleFactor", &BeamController::scaleFactor)
        .Field("isPiercing", &BeamController::isPiercing)
        .Field("flexibility", &BeamController::flexibility)
        .Field("isGrowing", &BeamController::isGrowing)
        .Field("effectStart", &BeamController::effectStart)
        .Field("effectEnd", &BeamController::effectEnd);
}

}  // namespace Ruvan
