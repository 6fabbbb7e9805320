/*
 * Keeps two handles on a bar as fractions from 0 to 1, at least minDiff apart when dragged, with a
 * fill stretched between them. Init finds the rectangles, measures the widths and connects the
 * handles, so it has to run before SetValue. A drag goes through PointerFraction to OnMinChanged
 * or OnMaxChanged, which limit the value, push the other handle if needed, notify listeners and
 * then place everything through SetValue.
 */
#include "framework/buttons/MinMaxSlider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvan {

STONETOWER_COMPONENT(MinMaxSlider, c) {
    c.Field("minDiff", &MinMaxSlider::minDiff)
        .Field("minHandle", &MinMaxSlider::minHandle)
        .Field("maxHandle", &MinMaxSlider::maxHandle)
        .Field("fillTrans", &MinMaxSlider::fillTrans);
}

namespace {

engine::Ref<engine::RectTransform> RectOf(engine::Component* component) {
    return engine::Ref<engine::RectTransform>(
        component != nullptr ? component->GetComponent<engine::RectTransform>() : nullptr);
}

void SetLocalX(engine::RectTransform& rect, float x, bool zeroZ) {
    engine::Vector3 p = rect.GetTransform().GetLocalPosition();
    p.x = x;
    if (zeroZ) p.z = 0.0f;
    rect.GetTransform().SetLocalPosition(p);
}

// The width the rectangle's own size gives it, whatever its anchors span.
void SetWidth(engine::RectTransform& rect, float width) {
    // The part of the width that comes from the anchors. With anchors from 0 to 1 in a parent 300
    // wide, a width of 80 needs a size delta of 80 - 300 = -220.
    const float span = (rect.GetAnchorMax().x - rect.GetAnchorMin().x) * rect.GetParentRect().size.x;
    engine::Vector2 size = rect.GetSizeDelta();
    size.x = width - span;
    rect.SetSizeDelta(size);
}

}  // namespace

void MinMaxSlider::Init() {
    _rectTrans = RectOf(this);
    _minTrans = RectOf(minHandle.Get());
    _maxTrans = RectOf(maxHandle.Get());
    // The first child is optional; without it SetValue just skips the counter-movement.
    if (fillTrans && fillTrans->GetTransform().ChildCount() > 0)
        _fillChildTrans = engine::Ref<engine::RectTransform>(
            fillTrans->GetTransform().GetChild(0)->GetObject().GetComponent<engine::RectTransform>());
    _sliderWidth = _rectTrans ? _rectTrans->GetRect().size.x : 0.0f;
    // The handles call back only while this slider exists.
    const engine::Ref<MinMaxSlider> self(this);
    if (minHandle)
        minHandle->valueChanged = [self](engine::PointerEventData& data) {
            if (self) self->OnMinChanged(data);
        };
    if (maxHandle)
        maxHandle->valueChanged = [self](engine::PointerEventData& data) {
            if (self) self->OnMaxChanged(data);
        };
    // This must be the fill's full width, measured before SetValue narrows it. A second Init after
    // that would take the narrowed width as full.
    _fillOriginWidth = fillTrans ? fillTrans->GetRect().size.x : 0.0f;
}

// Places handles and fill without limiting the values or calling minChanged and maxChanged; the
// drag handlers do both beforehand.
void MinMaxSlider::SetValue(float minValue, float maxValue) {
    _min = minValue;
    _max = maxValue;
    // Local x counts from the bar's middle: on a bar 200 wide, 0.25 lies at -50 and 0.75 at 50.
    _minX = (_min - 0.5f) * _sliderWidth;
    if (_minTrans) SetLocalX(*_minTrans, _minX, true);
    _maxX = (_max - 0.5f) * _sliderWidth;
    if (_maxTrans) SetLocalX(*_maxTrans, _maxX, true);
    if (!fillTrans) return;
    // The middle of the range, measured from the fill's centre. For 0.2 to 0.6 on a width of 200
    // it is 200 * (0.4 - 0.5) = -20, with a fill width of 80.
    _midX = _fillOriginWidth * (_min + (_max - _min) * 0.5f - 0.5f);
    _fillWidth = (_max - _min) * _fillOriginWidth;
    SetLocalX(*fillTrans, _midX, false);
    SetWidth(*fillTrans, _fillWidth);
    // The child moves back by as much, so what it shows stays still while the fill narrows.
    if (_fillChildTrans) SetLocalX(*_fillChildTrans, -_midX, false);
}

// Inverts the handle placement: on a bar 200 wide, local x 50 gives 150 / 200 = 0.75. The fraction
// is not limited here, so a pointer beyond the ends gives values outside 0 to 1.
bool MinMaxSlider::PointerFraction(const engine::PointerEventData& data, engine::Vector2& local,
                                   float& fraction) const {
    if (!_rectTrans ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTrans, data.position, local))
        return false;
    // A bar without width has no place along it.
    fraction = _sliderWidth > 0.0f ? (local.x + _sliderWidth * 0.5f) / _sliderWidth : 0.0f;
    return true;
}

void MinMaxSlider::OnMinChanged(engine::PointerEventData& data) {
    float fraction = 0.0f;
    if (!PointerFraction(data, _minV2, fraction)) return;
    // The upper limit leaves room for the other handle, so pushing it can't take _max above 1.
    // std::clamp needs ordered limits, so minDiff must not exceed 1.
    _min = std::clamp(fraction, 0.0f, 1.0f - minDiff);
    if (minChanged) minChanged(_min);
    // With minDiff 0.1, dragging the minimum to 0.6 while the maximum is 0.65 pushes the maximum
    // to 0.7.
    if (_max < _min + minDiff) {
        _max = _min + minDiff;
        if (maxChanged) maxChanged(_max);
    }
    SetValue(_min, _max);
}

// Mirrors OnMinChanged: the maximum stays at or above minDiff, so the pushed minimum can't fall
// below 0.
void MinMaxSlider::OnMaxChanged(engine::PointerEventData& data) {
    float fraction = 0.0f;
    if (!PointerFraction(data, _maxV2, fraction)) return;
    _max = std::clamp(fraction, minDiff, 1.0f);
    if (maxChanged) maxChanged(_max);
    if (_min > _max - minDiff) {
        _min = _max - minDiff;
        if (minChanged) minChanged(_min);
    }
    // Runs after the listeners, so they hear the new values before the handles are placed.
    SetValue(_min, _max);
}

}  // namespace Ruvan
