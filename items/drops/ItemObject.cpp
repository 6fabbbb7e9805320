/*
 * Moves a dropped item through its time on the ground, driven by two timers that Step advances
 * with the frame's delta time. The life timer decides when the collider turns solid and helps
 * decide when pickup is allowed; the flash timer paces the sparkle. Step does nothing once the
 * scene object is gone, and Sparkle relies on that check.
 */
#include "items/drops/ItemObject.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/render/RRenderUtils.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

ItemObject::ItemObject(std::shared_ptr<RItem> i, engine::SceneObject* o, engine::Rigidbody* r,
                       engine::Collider* c)
    : item(std::move(i)), obj(o), _rig(r), _col(c) {
    if (c != nullptr) c->SetIsTrigger(true);
}

void ItemObject::Step() {
    engine::SceneObject* object = obj.Get();
    if (object == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    _lifeTimer += dt;
    _flashTimer += dt;
    if (_lifeTimer > kSolidTime) {
        if (engine::Collider* collider = _col.Get(); collider != nullptr) collider->SetIsTrigger(false);
    }
    const engine::Rigidbody* body = _rig.Get();
    if (!isPickable &&
        ((body != nullptr && body->GetVelocity() == engine::Vector3(0.0f)) || _lifeTimer > kPickableTime))
        isPickable = true;
    engine::Transform& transform = object->GetTransform();
    const engine::Vector3 p = transform.GetPosition();
    const engine::Vector3 clamped = MapBoundary::FixGroundPosition(p);
    // Only x and z come from the clamp; y stays as it was, so the fall is not disturbed.
    transform.SetPosition({clamped.x, p.y, clamped.z});
    // The flash timer starts at 5 s, already past the 3 s interval, so the first sparkle comes in
    // the frame the item becomes pickable.
    if (isPickable && _flashTimer > kFlashInterval) {
        _flashTimer = 0.0f;
        Sparkle();
    }
}

void ItemObject::Sparkle() const {
    engine::SceneObject* object = obj.Get();
    const engine::Vector3 p = object->GetTransform().GetPosition();
    float top = p.y + 0.1f;
    if (const auto* collider = object->GetComponentInChildren<engine::Collider>(); collider != nullptr)
        top = collider->GetBounds().max.y + 0.02f;
    RRenderUtils::SpawnParticle(kSparkleEffect, true, nullptr, true, {p.x, top, p.z}, false, true,
                                {90.0f, 0.0f, 0.0f}, false);
}

}  // namespace Ruvan
