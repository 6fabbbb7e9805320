#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace Ruvan {

class RItem;

// A weapon or item dropped in battle (knocked out of a monster's hands or thrown away by the hero):
// it flies with a trigger collider, turns solid after 0.5 s, becomes pickable once at rest or after
// 2 s, then sparkles every 3 s until someone walks over it. Owned by DropWeaponManager.
class ItemObject {
  public:
    static constexpr float kSolidTime = 0.5f;
    static constexpr float kPickableTime = 2.0f;
    static constexpr float kFlashInterval = 3.0f;
    static constexpr float kFirstFlashTimer = 5.0f;
    static constexpr const char* kSparkleEffect = "ItemSparkle";

    ItemObject(std::shared_ptr<RItem> i, engine::SceneObject* o, engine::Rigidbody* r, engine::Collider* c);

    // One frame of the manager's step.
    void Step();

    std::shared_ptr<RItem> item;
    engine::Ref<engine::SceneObject> obj;
    bool isPickable = false;
    engine::Ref<engine::Rigidbody> _rig;
    engine::Ref<engine::Collider> _col;
    float _lifeTimer = 0.0f;
    float _flashTimer = kFirstFlashTimer;

  private:
    void Sparkle() const;
};

}  // namespace Ruvan
