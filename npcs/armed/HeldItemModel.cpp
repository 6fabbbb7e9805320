/*
 * Makes, hands over and removes the scene model of a held item, keeping no state of its own. The
 * template is found by the name in the item's data, and the returned pointer is left to the
 * caller. `Drop`, `Shatter` and `Destroy` each end by destroying the model, so a caller clears its
 * own reference afterwards.
 */
#include "npcs/armed/HeldItemModel.h"

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/assets/RAssetManager.h"
#include "framework/render/RRenderUtils.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItem.h"

namespace Ruvan {

bool HeldItemModel::IsRightHanded(const RItem& item) {
    const auto prefab = RAssetManager::LoadPrefab(item.data.Name);
    return prefab != nullptr && prefab->CompareTag(kRightHandTag);
}

engine::SceneObject* HeldItemModel::Mount(const RItem& item, engine::Transform* mount, float scale) {
    if (mount == nullptr) return nullptr;
    const auto prefab = RAssetManager::LoadPrefab(item.data.Name);
    if (prefab == nullptr) return nullptr;
    engine::SceneObject* model = engine::Instantiate(*prefab);
    engine::Transform& transform = model->GetTransform();
    // Parented first, because the position, rotation and scale set next are local to the mount.
    transform.SetParent(mount, false);
    transform.SetLocalPosition(engine::Vector3(0.0f));
    transform.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(engine::Vector3(scale));
    return model;
}

void HeldItemModel::Drop(const std::shared_ptr<RItem>& item, engine::SceneObject* model) {
    if (model == nullptr) return;
    // Leaves the mount but keeps its world pose, which `CreateDropItem` then reads; the model can
    // therefore be destroyed only after that call.
    model->GetTransform().SetParent(nullptr, true);
    DropWeaponManager::CreateDropItem(item, model->GetTransform());
    Destroy(model);
}

void HeldItemModel::Shatter(engine::SceneObject* model, float scale) {
    if (model == nullptr) return;
    const engine::Vector3 at = model->GetTransform().GetPosition();
    if (scale > 0.0f)
        RRenderUtils::SpawnParticle(kBrokenEffect, true, nullptr, true, at, false, true,
                                    engine::Vector3(0.0f), true, engine::Vector3(scale), true);
    else
        RRenderUtils::SpawnParticle(kBrokenEffect, true, nullptr, true, at, false);
    Destroy(model);
}

void HeldItemModel::Destroy(engine::SceneObject* model) {
    // The `engine::` prefix is needed: the bare name would mean this method.
    if (model != nullptr) engine::Destroy(model);
}

}  // namespace Ruvan
