#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Ruvan {

// An item thrown away in a store, which sells it: it flies off the hero without a collider, gains
// one after 0.5 s, and on touching the floor turns into coins that fly back to the hero. Owned by
// DropWeaponManager, which destroys it once it has paid.
class DropGroundItem : public engine::Component {
  public:
    static constexpr float kColliderTime = 0.5f;
    static constexpr const char* kGroundLayer = "Ground";
    static constexpr const char* kSmokeEffect = "SmallSmoke";

    void Start() override;
    // Clamped into the arena.
    void Update() override;
    // Touching the floor pays.
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetCoinCount(int v) { _coinNum = v; }
    int GetCoinCount() const { return _coinNum; }
    // A box collider on the first child, when there is one; hasCollider in any case.
    void AddCollider();
    // The coins fly to the hero from where it touched the floor, and it waits to be destroyed.
    void Pay();

    float flyingTimer = 0.0f;
    bool hasCollider = false;
    bool needDespawn = false;

  private:
    std::int32_t _coinNum = 1;
};

}  // namespace Ruvan
