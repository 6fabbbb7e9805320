/*
 * Keeps a thrown item inside the arena and turns it into coins when it first touches the floor.
 * Start clears the state, Update corrects the position, and a collision with the ground leads to
 * Pay. Paying only raises needDespawn; the object is not destroyed here.
 */
#include "items/drops/DropGroundItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "framework/render/RRenderUtils.h"
#include "items/drops/DropItemManager.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

void DropGroundItem::Start() {
    flyingTimer = 0.0f;
    hasCollider = false;
    needDespawn = false;
}

void DropGroundItem::Update() {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(MapBoundary::FixGroundPosition(transform.GetPosition()));
}

void DropGroundItem::OnCollisionEnter(const engine::Collision& collision) {
    // The item can touch the floor again before it is destroyed, and only the first touch pays.
    if (needDespawn) return;
    // The arena's floor is the ground plane, or an object on the ground layer.
    if (!collision.IsGround() && collision.layer != engine::Layers::NameToLayer(kGroundLayer)) return;
    Pay();
}

void DropGroundItem::AddCollider() {
    engine::Transform& transform = GetTransform();
    if (transform.ChildCount() > 0) transform.GetChild(0)->GetObject().AddComponent<engine::BoxCollider>();
    hasCollider = true;
}

void DropGroundItem::Pay() {
    if (needDespawn) return;
    const engine::Vector3 p = GetTransform().GetPosition();
    // Smoke and coins start at height 0 under the item: one at (3, 0.4, 5) pays at (3, 0, 5).
    const engine::Vector3 ground{p.x, 0.0f, p.z};
    RRenderUtils::SpawnParticle(kSmokeEffect, true, nullptr, true, ground, false);
    DropItemManager::DropCoins(ground, _coinNum, true);
    needDespawn = true;
}

STONETOWER_COMPONENT(DropGroundItem, c) {
    static_cast<void>(c);
}

}  // namespace Ruvan
