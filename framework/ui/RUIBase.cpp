/*
 * Takes a screen through its life: OnInit finds its canvas group and indexes its children, OnShow
 * and OnHide set the flags and start the animation for AnimType, and EndShow or EndHide settles
 * the flags. A timed animation is ended by a one-shot timer as long as its longest tween, so the
 * end comes even without a canvas group to fade. Both directions share one tween list and one
 * timer, which StopAnimation must clear before a new animation fills them. With UIHandle nothing
 * is animated or ended here; that is left to the screen's own class.
 */
#include "framework/ui/RUIBase.h"

#include <any>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"

namespace Ruvan {
namespace {

using AnimType = RUIManager::UIAnimTypeEnum;
constexpr float kPaperTime = 0.4f;
const engine::Vector3 kParked{10000.0f, 10000.0f, 10000.0f};

engine::Tween WithEase(engine::Tween tween, const std::optional<engine::Ease>& ease) {
    if (ease) tween.SetEase(*ease);
    return tween;
}

}  // namespace

void RUIBase::OnInit(RUIManager::UINameEnum name) {
    Name = name;
    isOnScreen = false;
    _UITempDic.clear();
    engine::Transform* parent = GetTransform().GetParent();
    RUIManager::AutoSetUILayer(engine::RectTransform::Of(GetObject()),
                               parent == nullptr ? nullptr : engine::RectTransform::Of(parent->GetObject()));
    _canvas = GetComponent<engine::CanvasGroup>();
    if (engine::Transform* panel = GetTransform().Find("bangFitPanel"); panel != nullptr) {
        _bangFitPanel = engine::RectTransform::Of(panel->GetObject());
        // Screens taller than the reference keep 50 units clear at top and bottom.
        if (RUIManager::ResRatio() > 1.1f) {
            _bangFitPanel->SetOffsetMax(engine::Vector2(0.0f, -50.0f));
            _bangFitPanel->SetOffsetMin(engine::Vector2(0.0f, 50.0f));
        }
    }
    // try_emplace keeps the first object of a name; later ones with the same name cannot be
    // reached through GetObject.
    for (engine::SceneObject* o : RUIManager::UIChild(&GetObject()))
        _UITempDic.try_emplace(o->GetName(), o);
}

void RUIBase::OnShow(const UIData* /*data*/) {
    // A screen already up, or still on its way in, is only refreshed: its animation does not
    // restart and a tip's time is not extended.
    if (isOnScreen && !_isHiding) {
        OnRefresh();
        SetInteractable(true);
        return;
    }
    _isShowing = true;
    // A hide under way is cancelled, and an earlier show's or hide's timer still pending must not
    // end this show.
    _isHiding = false;
    StopAnimation();
    RTimerManager::RemoveTimer(_tipTimer);
    isOnScreen = true;
    OnRefresh();
    SetInteractable(false);
    if (AnimType != AnimType::Mask) GetTransform().SetAsLastSibling();
    GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    ShowAnimation();
    if (Type == RUIManager::UITypeEnum::Tip) {
        if (auto* group = _canvas.Get(); group != nullptr) group->SetBlocksRaycasts(false);
        if (AnimType != AnimType::UIHandle) {
            engine::Ref<RUIBase> self(this);
            // The tip's time runs from the start of its entrance: with a TipTime of 2 and an
            // entrance of 0.5 seconds, it rests for 1.5 before it hides.
            _tipTimer = RTimerManager::AddTimer(
                RUIManager::UI_Config().TipTime,
                [self] {
                    // OnHide does not remove this timer, so it can fire after the tip was closed
                    // early; the isOnScreen test then prevents a second hide.
                    if (RUIBase* s = self.Get(); s != nullptr && s->isOnScreen) s->OnHide(true);
                },
                nullptr, {}, 1, true);
            RTimerExtensions::KeepOnClean(
                RTimerExtensions::BindObject(_tipTimer, engine::Ref<engine::Object>(this)));
        }
    }
}

// Start values are set at once, before the tweens, so a show that cuts off a hide begins from them
// and not from where the hide had got to.
void RUIBase::ShowAnimation() {
    const RUIConfig& config = RUIManager::UI_Config();
    const float t = config.UIAnimTime;
    engine::Transform& transform = GetTransform();
    engine::CanvasGroup* group = _canvas.Get();
    switch (AnimType) {
        case AnimType::Fade:
            SetAlpha(0.0f);
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 1.0f, t), config.FadeCurve));
            StartEndTimer(t, &RUIBase::EndShow);
            break;
        case AnimType::ScaleAndFade:
            transform.SetLocalScale(engine::Vector3(config.ScaleStartSize));
            SetAlpha(0.0f);
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 1.0f, t), config.FadeCurve));
            Keep(WithEase(engine::TransformTweens::Scale(transform, 1.0f, t), config.CanvasScaleCurve));
            StartEndTimer(t, &RUIBase::EndShow);
            break;
        case AnimType::Mask:
        case AnimType::None:
            EndShow();
            break;
        case AnimType::Paper:
            SetAlpha(0.0f);
            transform.SetLocalScale(engine::Vector3(0.1f));
            if (group != nullptr)
                Keep(WithEase(engine::UITweens::Fade(*group, 1.0f, kPaperTime), config.FadeCurve));
            // 1800 degrees are five full turns in 0.4 seconds. FastBeyond360 lets the angle run
            // past 360; a shortest-way rotation would not turn at all, since 1800 is a multiple of
            // 360.
            Keep(engine::TransformTweens::Rotate(transform, engine::Vector3(0.0f, 0.0f, 1800.0f), kPaperTime,
                                                 engine::RotateMode::FastBeyond360))
                .SetEase(engine::Ease::Linear);
            Keep(WithEase(engine::TransformTweens::Scale(transform, 1.0f, kPaperTime),
                          config.CanvasScaleCurve));
            StartEndTimer(kPaperTime, &RUIBase::EndShow);
            break;
        case AnimType::TipMove: {
            SetAlpha(0.0f);
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 1.0f, t), config.FadeCurve));
            engine::RectTransform* rect = OwnRect();
            rect->SetAnchoredPosition(engine::Vector2(0.0f, config.TipMoveDis));
            Keep(WithEase(engine::UITweens::AnchorPosY(*rect, 0.0f, t), config.TipMoveCurve));
            StartEndTimer(t, &RUIBase::EndShow);
            break;
        }
        case AnimType::TipHighLight: {
            // The bounce scales the child named Tip, or the whole screen when there is none. With
            // a UIAnimTime of 0.3 the fade takes 0.15 seconds and the bounce 0.6, and the timer
            // waits for the longer one.
            engine::SceneObject* tip = GetObject("Tip");
            engine::Transform& target = tip != nullptr ? tip->GetTransform() : transform;
            SetAlpha(0.0f);
            target.SetLocalScale(engine::Vector3(0.0f));
            OwnRect()->SetAnchoredPosition(engine::Vector2(0.0f));
            if (group != nullptr)
                Keep(WithEase(engine::UITweens::Fade(*group, 1.0f, t * 0.5f), config.FadeCurve));
            Keep(engine::TransformTweens::Scale(target, 1.0f, t * 2.0f)).SetEase(engine::Ease::OutBounce);
            StartEndTimer(t * 2.0f, &RUIBase::EndShow);
            break;
        }
        // No timer is started, so _isShowing stays true until EndShow is called or a hide begins.
        case AnimType::UIHandle:
            break;
    }
}

void RUIBase::EndShow() {
    if (Type != RUIManager::UITypeEnum::Tip) SetInteractable(true);
    _isShowing = false;
    _tweenerList.clear();
}

// A hide under way ignores further calls, so passing false for hasAnim does not cut it short.
// isOnScreen stays true until EndHide, which without an animation runs before this returns.
void RUIBase::OnHide(bool hasAnim) {
    if (_isHiding) return;
    _isHiding = true;
    _isShowing = false;
    // The show's timer has to go before the hide starts: its EndShow would give input back to a
    // screen that is leaving.
    StopAnimation();
    SetInteractable(false);
    if (!hasAnim) {
        EndHide();
        return;
    }
    HideAnimation();
}

void RUIBase::HideAnimation() {
    const RUIConfig& config = RUIManager::UI_Config();
    const float t = config.UIAnimTime;
    engine::CanvasGroup* group = _canvas.Get();
    switch (AnimType) {
        case AnimType::Fade:
        case AnimType::Paper:
        case AnimType::TipMove:
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 0.0f, t), config.FadeCurve));
            StartEndTimer(t, &RUIBase::EndHide);
            break;
        case AnimType::ScaleAndFade:
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 0.0f, t), config.FadeCurve));
            Keep(WithEase(engine::TransformTweens::Scale(GetTransform(), config.ScaleStartSize, t),
                          config.CanvasScaleCurve));
            StartEndTimer(t, &RUIBase::EndHide);
            break;
        case AnimType::Mask:
        case AnimType::None:
            EndHide();
            break;
        case AnimType::TipHighLight: {
            SetAlpha(1.0f);
            if (group != nullptr) Keep(WithEase(engine::UITweens::Fade(*group, 0.0f, t), config.FadeCurve));
            engine::RectTransform* rect = OwnRect();
            rect->SetAnchoredPosition(engine::Vector2(0.0f));
            Keep(WithEase(engine::UITweens::AnchorPosY(*rect, config.TipMoveDis, t), config.TipMoveCurve));
            StartEndTimer(t, &RUIBase::EndHide);
            break;
        }
        case AnimType::UIHandle:
            break;
    }
}

void RUIBase::EndHide() {
    GetTransform().SetLocalPosition(kParked);
    isOnScreen = false;
    _isHiding = false;
    _tweenerList.clear();
}

void RUIBase::Freeze() {
    SetInteractable(false);
}

void RUIBase::UnFreeze() {
    OnRefresh();
    SetInteractable(true);
}

void RUIBase::OnRefresh() {
    if (Type != RUIManager::UITypeEnum::Tip && !RUIManager::UIOnRefreshAction().Empty())
        RUIManager::UIOnRefreshAction().Invoke(Name);
}

engine::SceneObject* RUIBase::GetObject(const std::string& m_name) {
    auto it = _UITempDic.find(m_name);
    // The index is filled once, in OnInit: an object added since is not found, and one destroyed
    // since is reported like an unknown name.
    if (it == _UITempDic.end() || engine::IsNull(it->second)) {
        engine::Log::Info("没有找到物品" + m_name);
        return nullptr;
    }
    return it->second.Get();
}

std::string RUIBase::GetTipMessage(const UIData* data) {
    if (data == nullptr || data->find("T") == data->end()) {
        engine::Log::Info("没有传入字符数据，请用OpenATip传入字符");
        return {};
    }
    // any_cast needs the exact type: text stored as a const char* is not a std::string and gives
    // the empty text, without a log entry.
    if (const auto* text = std::any_cast<std::string>(&data->at("T")); text != nullptr) return *text;
    return {};
}

engine::Vector2 RUIBase::GetTipPosition(const UIData* data) {
    if (data == nullptr || data->find("Position") == data->end()) {
        engine::Log::Info("没有传入位置，请用OpenATip传入位置参数");
        return engine::Vector2(0.0f);
    }
    if (const auto* p = std::any_cast<engine::Vector2>(&data->at("Position")); p != nullptr) return *p;
    return engine::Vector2(0.0f);
}

std::vector<std::string> RUIBase::ChildrenAskedFor() const {
    // Has to name what the base itself passes to GetObject, which is Tip in ShowAnimation.
    // bangFitPanel is looked up with Find and may be absent, so it is not listed.
    if (AnimType == AnimType::TipHighLight) return {"Tip"};
    return {};
}

void RUIBase::ClosePopWindow() {
    RUIManager::CloseUI(Name);
}

void RUIBase::ReturnLastPageUI() {
    RUIManager::ReturnLastPage();
}

void RUIBase::StopAnimation() {
    for (engine::Tween& tween : _tweenerList)
        tween.Kill();
    _tweenerList.clear();
    RTimerManager::RemoveTimer(_showOrHideTimer);
}

// Overwrites _showOrHideTimer without removing the timer it held, so StopAnimation must have run
// first. The callback goes through a Ref, and does nothing once the screen is gone.
void RUIBase::StartEndTimer(float seconds, void (RUIBase::*end)()) {
    engine::Ref<RUIBase> self(this);
    _showOrHideTimer = RTimerManager::AddTimer(
        seconds,
        [self, end] {
            if (RUIBase* s = self.Get(); s != nullptr) (s->*end)();
        },
        nullptr, {}, 1, true);
    RTimerExtensions::KeepOnClean(
        RTimerExtensions::BindObject(_showOrHideTimer, engine::Ref<engine::Object>(this)));
}

// The tweens run unscaled like the end timer, so the two stay together when game time is slowed or
// paused. The returned reference holds only until the next Keep, since push_back may move the
// list's storage.
engine::Tween& RUIBase::Keep(engine::Tween tween) {
    tween.SetAutoKill(true).SetUnscaled(true);
    _tweenerList.push_back(std::move(tween));
    return _tweenerList.back();
}

void RUIBase::SetInteractable(bool on) {
    if (auto* group = _canvas.Get(); group != nullptr) group->SetInteractable(on);
}

void RUIBase::SetAlpha(float alpha) {
    if (auto* group = _canvas.Get(); group != nullptr) group->SetAlpha(alpha);
}

engine::RectTransform* RUIBase::OwnRect() {
    return engine::RectTransform::Of(GetObject());
}

// The fields a template can set; isOnScreen and Name are run state and stay out.
STONETOWER_COMPONENT(RUIBase, c) {
    c.Field("AnimType", &RUIBase::AnimType)
        .Field("Type", &RUIBase::Type)
        .Field("ShouldHideOnPageChanged", &RUIBase::ShouldHideOnPageChanged)
        .Field("IncludeToolbar", &RUIBase::IncludeToolbar)
        .Field("IsBg", &RUIBase::IsBg);
}

}  // namespace Ruvan
