#pragma once

#include <memory>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Ruvan {

class RItem;

// The model an armed monster shows for the weapon or shield it holds: the template its item row
// names, made under a mount of the unit's own model, and given to the ground or shattered when the
// unit loses the item. The unit keeps only a reference to the model; the item stays the unit's.
class HeldItemModel {
  public:
    // The particle effect of a shattered shield.
    static constexpr const char* kBrokenEffect = "ItemBroken";
    // The tag of a model made for the right hand.
    static constexpr const char* kRightHandTag = "r_hand";

    // Whether the item's model is made for the right hand (false without a model).
    static bool IsRightHanded(const RItem& item);

    // The item's model under `mount` at zero local position and rotation and a uniform `scale`;
    // null without a mount or without a template of the item's name (a fist has none).
    static engine::SceneObject* Mount(const RItem& item, engine::Transform* mount, float scale);
    // The model taken off the unit and `item` thrown to the ground from the model's pose as a
    // ground item anyone may take; the model itself is destroyed.
    static void Drop(const std::shared_ptr<RItem>& item, engine::SceneObject* model);
    // The model destroyed in a burst of "ItemBroken" at its position: at `scale` when it is above
    // 0, else at the effect's own scale.
    static void Shatter(engine::SceneObject* model, float scale);
    // The model destroyed with nothing left behind.
    static void Destroy(engine::SceneObject* model);
};

}  // namespace Ruvan
