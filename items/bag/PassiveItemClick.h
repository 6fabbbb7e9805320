#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// One icon of the bag's status tab per kind of passive item the hero holds, with how many; a tap
// shows the item.
class PassiveItemClick : public engine::Component {
  public:
    void Awake() override;
    // The icon of entry `itemIndex` of the hero's passive items; one item shows no number.
    void Init(std::int32_t itemIndex);
    std::int32_t GetCount() const { return _count; }
    void SetCount(std::int32_t v);
    void AddCount(std::int32_t v);
    void OpenMessagePop();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::TextMesh> _textCount;
    engine::Ref<engine::Image> image;
    // The passive item's id.
    std::int32_t _itemIndex = 0;
    std::int32_t _count = 0;

  private:
    void ShowCount();
};

}  // namespace Ruvan
