#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider: the fill
// rectangle is stretched to the value and the handle placed at it. Listeners hear each change.
class Slider : public Selectable, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    void Start() override { UpdateVisuals(); }

    float GetMinValue() const { return minValue_; }
    void SetMinValue(float v);
    float GetMaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    float GetValue() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0 to 1 between the minimum and the maximum (0 when they are equal).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float v);
    RectTransform* GetFillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    STONETOWER_COMPONENT_FRIEND(Slider);
    void UpdateFromPointer(const PointerEventData& data);
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
