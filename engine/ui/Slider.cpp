/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle. A
 * pointer position becomes a fraction of the track, then a value, and passes through Set like
 * values given by code. Set is the one place that stores the value, and it notifies listeners only
 * on a real change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include "engine/content/ComponentRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // The value is set again to bring it inside the new bound: with value 1, raising the minimum
    // from 0 to 3 makes it 3 and notifies listeners.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when the value stays the same: 5 in 0 to 10 sits at 0.5, but in 0 to 20 at 0.25,
    // and Set returns before redrawing.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp unchanged, so it becomes the minimum.
    if (std::isnan(v)) v = minValue_;
    // std::clamp needs its bounds in order, while the minimum may be set above the maximum.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    // Stored and drawn before the event, so a listener that reads the slider sees the new value.
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

// Bounds in reverse order work too: with minimum 10 and maximum 0, value 7 gives -3 / -10 = 0.3.
float Slider::GetNormalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f));
}

// Anchors are fractions of the parent. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed;
// the handle has both anchors at 0.3 or 0.7. The other axis stays at 0 to 1.
void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = fillRect_.Get(); fill != nullptr) {
        Vector2 lo(0.0f);
        Vector2 hi(1.0f);
        if (Reversed()) {
            lo[axis] = 1.0f - n;
        } else {
            hi[axis] = n;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.Get(); handle != nullptr) {
        Vector2 lo(0.0f);
        Vector2 hi(1.0f);
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    RectTransform* part = handleRect_.Get() != nullptr ? handleRect_.Get() : fillRect_.Get();
    // Measured in the parent, because the anchors are fractions of it and the part itself moves
    // with the value.
    RectTransform* area = part != nullptr ? part->GetParentRectTransform() : nullptr;
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, local)) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    // A zero-length slider has nowhere to slide: it reads the minimum.
    float n = r.size[axis] > 0.0f ? (local[axis] - r.min[axis]) / r.size[axis] : 0.0f;
    n = std::clamp(n, 0.0f, 1.0f);
    // Undoes the mirroring of UpdateVisuals. On a track from -100 with length 200, a local 50
    // gives 0.75, or 0.25 when reversed.
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base records the press for the tint; the value then jumps to the pointer without waiting
    // for a drag.
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(data);
}

// The value is bound to the silent setter, so writing it through the registry calls no listeners,
// whereas the bounds can.
STONETOWER_COMPONENT(Slider, c) {
    c.Base<Selectable>()
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Property("direction", &Slider::GetDirection, &Slider::SetDirection)
        .Property("value", &Slider::GetValue, &Slider::SetValueWithoutNotify)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_);
}

}  // namespace engine
