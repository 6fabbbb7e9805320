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

class RActiveItem;

// An active-item card of the bag: card k shows entry k of the hero's active items (the first three
// are the HUD's slots). Dragged onto another card the two entries change places, or the item goes
// to the end of the list; dragged out of the bag it is thrown away; tapped it shows the item.
class ActiveItemBagDrag : public engine::Component,
                          public engine::IPointerClickHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
  public:
    void Awake() override;

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The move at the end of a drag from entry `from` onto card `to` (-1 for none), or out of the
    // bag when `outside`.
    static void Move(std::int32_t from, std::int32_t to, bool outside);

    engine::Vector2 _targetPosition{0.0f};
    std::shared_ptr<RActiveItem> item;
    std::int32_t gridIndex = -1;
    engine::Ref<engine::Image> bodyImg;
    bool _hasDrag = false;

  private:
    float _dragEndTime = -1.0f;
};

}  // namespace Ruvan
