#pragma once

#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/buttons/MinMaxSliderHandle.h"

namespace Ruvan {

// A bar with a minimum and a maximum handle, each a fraction 0 to 1 of the bar's width, kept at
// least `minDiff` apart: dragging one into the other pushes the other along. The fill between the
// handles narrows and moves with them while its first child stays where it is.
class MinMaxSlider : public engine::Component {
  public:
    std::function<void(float)> minChanged;
    std::function<void(float)> maxChanged;
    float minDiff = 0.1f;
    engine::Ref<MinMaxSliderHandle> minHandle;
    engine::Ref<MinMaxSliderHandle> maxHandle;
    engine::Ref<engine::RectTransform> fillTrans;

    void Awake() override { Init(); }
    // The set-up when the slider is made: its rectangles, width and the handles' callbacks.
    void Init();
    void SetValue(float minValue, float maxValue);
    void OnMinChanged(engine::PointerEventData& data);
    void OnMaxChanged(engine::PointerEventData& data);

    float GetMin() const { return _min; }
    float GetMax() const { return _max; }

  private:
    // The fraction of the bar under the pointer; false when the point cannot be converted.
    bool PointerFraction(const engine::PointerEventData& data, engine::Vector2& local, float& fraction) const;

    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::RectTransform> _minTrans;
    engine::Ref<engine::RectTransform> _maxTrans;
    engine::Ref<engine::RectTransform> _fillChildTrans;
    float _min = 0.0f;
    float _max = 0.0f;
    float _sliderWidth = 0.0f;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    float _midX = 0.0f;
    float _fillWidth = 0.0f;
    engine::Vector2 _minV2{0.0f};
    engine::Vector2 _maxV2{0.0f};
    float _fillOriginWidth = 0.0f;
};

}  // namespace Ruvan
