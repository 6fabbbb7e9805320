#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Ruvan {

class RTimer;

// The base of every screen: initialised once by the screen manager, then shown and hidden any
// number of times with its animation; frozen while a pop-up covers it; an index of its
// descendants by name. A hidden screen is parked at (10000, 10000, 10000), never deactivated.
// Concrete screens override OnInit, OnShow, OnHide and OnRefresh and call the base first.
class RUIBase : public engine::Component {
  public:
    using engine::Component::GetObject;

    // Set in the screen's template.
    RUIManager::UIAnimTypeEnum AnimType = RUIManager::UIAnimTypeEnum::Fade;
    RUIManager::UITypeEnum Type = RUIManager::UITypeEnum::Page;
    bool ShouldHideOnPageChanged = true;
    std::vector<RUIManager::UINameEnum> IncludeToolbar;
    bool IsBg = false;

    // True from the start of a show until a hide has ended.
    bool isOnScreen = false;
    RUIManager::UINameEnum Name = RUIManager::UINameEnum::UINone;

    virtual void OnInit(RUIManager::UINameEnum name);
    virtual void OnShow(const UIData* data);
    virtual void OnHide(bool hasAnim);
    virtual void Freeze();
    virtual void UnFreeze();
    virtual void OnRefresh();

    // The descendant of that name from the index; logs "没有找到物品" and the name when absent.
    engine::SceneObject* GetObject(const std::string& m_name);
    // Data "T" as text; logs and gives the empty text when it is missing.
    std::string GetTipMessage(const UIData* data);
    // Data "Position"; logs and gives (0, 0) when it is missing.
    engine::Vector2 GetTipPosition(const UIData* data);

    // The descendants this screen looks up by name, which its template must hold (the content
    // check reads them); a screen class adds its own to the base's.
    virtual std::vector<std::string> ChildrenAskedFor() const;

    void ClosePopWindow();
    void ReturnLastPageUI();
    bool CheckType() const { return Type == RUIManager::UITypeEnum::Page; }
    bool CheckLayer() const { return Type == RUIManager::UITypeEnum::ToolBar; }
    bool IsShowing() const { return _isShowing; }
    bool IsHiding() const { return _isHiding; }
    engine::CanvasGroup* GetCanvasGroup() const { return _canvas.Get(); }
    const std::vector<engine::Tween>& GetTweens() const { return _tweenerList; }

  protected:
    void EndShow();
    void EndHide();

  private:
    void StopAnimation();
    void ShowAnimation();
    void HideAnimation();
    // A one-shot unscaled timer of the animation under way, kept through a run's end.
    void StartEndTimer(float seconds, void (RUIBase::*end)());
    engine::Tween& Keep(engine::Tween tween);
    void SetInteractable(bool on);
    void SetAlpha(float alpha);
    engine::RectTransform* OwnRect();

    std::vector<engine::Tween> _tweenerList;
    engine::Ref<engine::CanvasGroup> _canvas;
    std::map<std::string, engine::Ref<engine::SceneObject>> _UITempDic;
    engine::Ref<engine::RectTransform> _bangFitPanel;
    bool _isHiding = false;
    bool _isShowing = false;
    std::shared_ptr<RTimer> _showOrHideTimer;
    std::shared_ptr<RTimer> _tipTimer;
};

}  // namespace Ruvan
