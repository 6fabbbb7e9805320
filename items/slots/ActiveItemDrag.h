#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// One of the HUD's three active-item slots: it shows entry `slotIndex` of the hero's active items
// (picture, mana cost, the mask of the mana still missing, the grey cover, the flash when it
// becomes affordable) and fades with the item grid. Dragging out of it to aim and use the item is
// not here yet: this is the slot as the HUD draws it.
class ActiveItemDrag : public engine::Component {
  public:
    void Awake() override;

    // Faded: each graphic's remembered colour at a low alpha; else the remembered colours.
    void SetFade(bool isFade);
    // Every graphic at alpha 0.
    void HideIcon();

    // Set on the slot template.
    std::int32_t slotIndex = 0;

    engine::Ref<engine::TextMesh> CDText;
    engine::Ref<engine::Image> IconImg;
    engine::Ref<engine::Image> SlotImg;
    engine::Ref<engine::Image> MaskImg;
    engine::Ref<engine::Image> EffectImg;
    engine::Ref<engine::Image> GrayImg;
    engine::Ref<engine::Image> FrameImg;

  private:
    engine::Color _cdTextColor = engine::kWhite;
    engine::Color _iconImgColor = engine::kWhite;
    engine::Color _slotImgColor = engine::kWhite;
    engine::Color _maskImgColor = engine::kWhite;
    engine::Color _effectImgColor = engine::kWhite;
    engine::Color _grayImgColor = engine::kWhite;
    engine::Color _frameImgColor = engine::kWhite;
};

}  // namespace Ruvan
