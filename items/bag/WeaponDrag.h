#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}  // namespace engine

namespace Ruvan {

class RWeapon;

// A weapon card of the bag: a bag cell (address 0-14), a hand (10000 melee, 20000 ranged) or a
// ring slot (30000 + i). Dragged onto another card it moves, swaps or equips by the two cards'
// kinds; dragged out of the bag it throws the weapon away; tapped it shows the weapon; held 0.3 s
// it opens the operation pop-up. It writes straight into the hero's lists through the hero.
class WeaponDrag : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  public:
    static constexpr float kHoldTime = 0.3f;
    static constexpr float kDragEndGuard = 0.02f;

    void Awake() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void SetLockIcon(bool v);

    // The move at the end of a drag from card address `from` onto `to` (-1 for none), or out of
    // the bag when `outside`. Combinations that fit nothing change nothing.
    static void Move(std::int32_t from, std::int32_t to, bool outside);
    // The weapon a card address shows: the hand's or ring slot's item, the bag cell's or null.
    static std::shared_ptr<RWeapon> WeaponAt(std::int32_t gridIndex);

    engine::Vector2 _targetPosition{0.0f};
    std::shared_ptr<RWeapon> weapon;
    std::int32_t gridIndex = -1;
    engine::Ref<engine::Image> bodyImg;
    engine::Ref<engine::Image> lockImg;
    bool _hasDrag = false;
    bool _isPointerDown = false;
    float _pointerDownTimer = 0.0f;
    bool _holdActionTriggered = false;

  private:
    bool ShowsWeapon() const;
    bool ShowsPlaceholder() const;
    float _dragEndTime = -1.0f;
};

}  // namespace Ruvan
