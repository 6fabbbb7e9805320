/*
 * Turns a one-finger drag into a stick position and a normalised vector for listeners. Start finds
 * the images, works out the pixel-to-unit factor and registers the drag recognizer, whose callback
 * then moves the stick and raises the event. The event and the factor are shared by the sticks of
 * the process, so listeners tell them apart by the side passed along. OnDestroy takes the
 * recognizer out of the controller again, since its callback is bound to this object.
 */
#include "framework/gestures/WTouchStick.h"

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {

STONETOWER_COMPONENT(WTouchStick, c) {
    c.Field("posType", &WTouchStick::posType)
        .Field("stickMaxDistance", &WTouchStick::stickMaxDistance)
        .Field("maxInputDistance", &WTouchStick::maxInputDistance)
        .Field("defaultPos", &WTouchStick::defaultPos);
}

namespace {

// A non-null result also proves that the image is there, which is why callers use the image after
// testing just the rectangle.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->GetObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Process-long.
struct State {
    engine::Event<WTouchStick::posTypeEnum, engine::Vector2> _StickAction;
    engine::Vector2 _SizeFactor{0.0f};
};
RManagerState<State> state("WTouchStick");

}  // namespace

engine::Event<WTouchStick::posTypeEnum, engine::Vector2>& WTouchStick::StickAction() {
    return state->_StickAction;
}

engine::Vector2 WTouchStick::SizeFactor() {
    return state->_SizeFactor;
}

void WTouchStick::Start() {
    _dragRec = WDragRecognizer::Register({this, &WTouchStick::DragCallback}, 1, false);
    _stickBg = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    const std::vector<engine::Image*> images = GetObject().GetComponentsInChildren<engine::Image>();
    // With fewer than two images the stick image stays empty; drags are still reported, but
    // nothing is drawn moving.
    if (images.size() >= 2) _stick = engine::Ref<engine::Image>(images[1]);

    // Without a scaler, reference units are pixels.
    _res = engine::Screen::Size();
    if (engine::Canvas* canvas = GetObject().GetComponentInParent<engine::Canvas>(); canvas != nullptr)
        if (const auto* scaler = canvas->GetRootCanvas()->GetObject().GetComponent<engine::CanvasScaler>();
            scaler != nullptr)
            _res = scaler->GetReferenceResolution();
    // Zero means not taken yet. A 1280x720 reference on a 2560x1440 screen gives 0.5 on both axes,
    // so pixel 1000 becomes unit 500.
    if (state->_SizeFactor == engine::Vector2(0.0f)) state->_SizeFactor = _res / engine::Screen::Size();

    // Must be read before SetState moves the background to defaultPos. For the right side the
    // reference width is added, so an anchored x of -200 at width 1280 becomes 1080, comparable
    // with a touch counted from the left.
    if (engine::RectTransform* bg = RectOf(_stickBg); bg != nullptr) _realPos = bg->GetAnchoredPosition();
    if (posType == posTypeEnum::Right) _realPos.x += _res.x;
    SetState(false);
}

void WTouchStick::OnDestroy() {
    if (_dragRec != nullptr) WInputController::RemoveRecognizer(_dragRec);
    _dragRec.reset();
}

void WTouchStick::SetState(bool active) {
    if (engine::RectTransform* bg = RectOf(_stickBg); bg != nullptr) {
        bg->SetAnchoredPosition(defaultPos);
        _stickBg->SetColor(engine::Color(1.0f, 1.0f, 1.0f, active ? 0.4f : 0.1f));
    }
    if (engine::RectTransform* stick = RectOf(_stick); stick != nullptr) {
        stick->SetAnchoredPosition(engine::Vector2(0.0f));
        _stick->SetColor(engine::Color(1.0f, 1.0f, 1.0f, active ? 1.0f : 0.3f));
    }
}

void WTouchStick::End() {
    // The zero vector tells listeners to let go; without it they would keep the last offset they
    // were given.
    state->_StickAction.Invoke(posType, engine::Vector2(0.0f));
    SetState(false);
}

void WTouchStick::DragCallback(const WDragData& data) {
    if (engine::Time::TimeScale() == 0.0f) return;
    if (data.inputEnd) {
        End();
        return;
    }
    if (data.inputDataDic == nullptr) return;
    const auto it = data.inputDataDic->find(0);
    if (it == data.inputDataDic->end()) return;
    const WInputData& input = it->second;

    if (maxInputDistance > 0.0f) {
        // Uses where the finger came down, so a drag begun near the stick may wander far. A start
        // 30 units away gives 900 to compare.
        const engine::Vector2 fromStick = input.startPos * state->_SizeFactor - _realPos;
        if (glm::dot(fromStick, fromStick) > maxInputDistance) {
            End();
            return;
        }
    }
    engine::RectTransform* bg = RectOf(_stickBg);
    if (bg == nullptr) return;
    _currPos = input.pos * state->_SizeFactor;
    if (posType == posTypeEnum::Right) _currPos.x -= _res.x;
    engine::Vector2 offset = _currPos - bg->GetAnchoredPosition();
    const float length = glm::length(offset);
    // With a maximum of 80, an offset of (120, 160) has length 200 and is scaled by 0.4 to (48,
    // 64); listeners then get (0.6, 0.8).
    if (length > stickMaxDistance) offset *= stickMaxDistance / length;
    if (engine::RectTransform* stick = RectOf(_stick); stick != nullptr) stick->SetAnchoredPosition(offset);
    const engine::Vector2 input01 =
        stickMaxDistance > 0.0f ? offset / stickMaxDistance : engine::Vector2(0.0f);
    state->_StickAction.Invoke(posType, input01);
}

}  // namespace Ruvan
