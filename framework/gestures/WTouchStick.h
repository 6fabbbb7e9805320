#pragma once

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/gestures/WDragRecognizer.h"

namespace Ruvan {

// An on-screen stick on its background image, driven by a one-finger drag: the stick image (the
// second image of the object and its children) follows the finger up to `stickMaxDistance`
// reference units from the background's place, and StickAction tells the side and the offset as
// a vector of length at most 1. Lengths are in the canvas scaler's reference units.
class WTouchStick : public engine::Component {
  public:
    enum class posTypeEnum { Left = 0, Right = 1 };

    posTypeEnum posType = posTypeEnum::Left;
    float stickMaxDistance = 80.0f;
    // 0 or less: no limit. Compared with the squared distance of the touch from the stick.
    float maxInputDistance = 0.0f;
    engine::Vector2 defaultPos{0.0f};

    // The side and the stick's offset / stickMaxDistance; zero when the drag ends.
    static engine::Event<posTypeEnum, engine::Vector2>& StickAction();
    // Reference units per screen pixel, taken by the first stick that starts.
    static engine::Vector2 SizeFactor();

    void Start() override;
    void OnDestroy() override;

    void DragCallback(const WDragData& data);
    const std::shared_ptr<WDragRecognizer>& GetDragRecognizer() const { return _dragRec; }

  private:
    void SetState(bool active);
    void End();

    engine::Vector2 _currPos{0.0f};
    std::shared_ptr<WDragRecognizer> _dragRec;
    engine::Ref<engine::Image> _stick;
    engine::Ref<engine::Image> _stickBg;
    engine::Vector2 _realPos{0.0f};
    engine::Vector2 _res{0.0f};
};

}  // namespace Ruvan
