#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/ui/RUIConfig.h"
#include "framework/ui/UIData.h"
#include "framework/utils/EnumInfo.h"

namespace engine {
class Canvas;
class ParticleSystem;
class CanvasScaler;
class EventSystem;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace Ruvan {

class RUIBase;

// The screen manager, a component on the UI root "UICanvas". Every page, toolbar, pop-up,
// additional pop-up and tip is a screen made on first request from the template named like its
// UINameEnum value, placed on one of four layers by its type, registered by name and never
// destroyed. It keeps the pop-up stack with its shared mask, the last four pages, and world text
// pop-ups (RWorldPopups). It is the seventh status listener. Its state is the process's (one screen
// system per process), kept in its source file.
class RUIManager : public engine::Component {
  public:
    // Every screen; its template is named exactly like the value.
    enum class UINameEnum : std::int32_t {
        UINone = 0,
        UIGamingMessageBar = 1,
        UIGamingPage = 2,
        UIPausePop = 3,
        UIExitPop = 4,
        UIRestartPop = 5,
        UISellAllPop = 6,
        UIBagPop = 7,
        UIStoreItemPop = 8,
        UIStoreShopPop = 9,
        UINpcPanel = 10,
        UILosePop = 11,
        UIItemOperationPop = 12,
        UIItemPickPop = 13,
        UISimpleItemPickPop = 14,
        UIWarningTip = 15,
        UIPassiveItemPop = 16,
        UIConversation = 17,
        UIBeatGamePop = 18,
        UIManual = 19,
        UISelectItemPop = 20,
        UIMessagePop = 21,
        UITotemSlotsPop = 22,
        UILoginPop = 23,
        UIWaitingPop = 24,
        UIIdentityPop = 25,
        UIGuideJoystick = 26,
        UIGuideCoordMode = 27,
        UIGuideMeleeAttack = 28,
        UIGuideActiveItem = 29,
        UIGuideCancelOperation = 30,
        UIGuideManaCrystal = 31,
        UIGuideChargedAttack = 32,
        UIGuideTips = 33,
    };

    // Layer, registry and stacking of a screen.
    enum class UITypeEnum : std::int32_t { Page = 0, ToolBar = 1, Pop = 2, AdditionalPop = 3, Tip = 4 };
    // A screen's show and hide animation.
    enum class UIAnimTypeEnum : std::int32_t {
        Fade = 0,
        ScaleAndFade = 1,
        Mask = 2,
        None = 3,
        Paper = 4,
        TipMove = 5,
        TipHighLight = 6,
        UIHandle = 7,
    };

    void Awake() override;

    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // Makes the screen when needed and shows it by its type.
    static void OpenUI(UINameEnum name, const UIData* data = nullptr);
    // An additional pop-up's name hides that screen; a pop-up's name hides the top of the stack;
    // anything else does nothing.
    static void CloseUI(UINameEnum name);
    // The mask's click: CloseUI of the stack's top, when the configuration allows it.
    void CloseTopPopWindow();

    // The page or toolbar of that name, else the first pop-up instance, else the additional
    // pop-up, as a T; null when none was made or it is no T. Tips are not found.
    template <typename T>
    static T* GetUI(UINameEnum name) {
        return dynamic_cast<T*>(FindScreen(name));
    }

    static void OpenATips(UINameEnum name, const std::string& text);
    static void OpenATips(UINameEnum name, const std::string& text, engine::Vector2 position);
    static void OpenATips(UINameEnum name, const UIData* data);
    // The translation of the term `content` (or `content` itself when there is none) as the
    // titled tip; without `withCD` its close button is usable at once.
    static void ShowTips(const std::string& content, bool withCD);

    // Opens the newest page of the history again and drops it from the history.
    static void ReturnLastPage();
    // The newest page of the history, or -1 when it is empty.
    static UINameEnum GetCurrPageEnum();
    static const std::vector<UINameEnum>& GetHistory();

    // Closes the room and store dialogs that are on screen.
    static void HideSensorDialogs();
    // Whether the item-choice pop-up of the normal store blocks the hero's coordinate control.
    static bool IsBlockMovement();

    // World text pop-ups, at height 3 in the world, from the pool: a copy of the template `style`
    // whose first child carries the text. ShowPopup's grows to 1.2 while rising 1, shrinks back
    // and stays a second (1.4 s in all); ShowFlyPopup's flies along a random arc beside `dir` and
    // shrinks to nothing over 1 s. Both go back to the pool at the end. Ids count up from 0 and
    // are never reused; an id whose template could not be spawned is never live.
    static std::int32_t ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                  const std::string& style);
    static std::int32_t ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                     engine::Vector3 dir, const std::string& style);
    // A live pop-up moved to (pos.x, 3, pos.z) at scale 1 with the new text, its animation from the
    // start; nothing for an id that is not live.
    static void UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos);
    static void RemovePopup(std::int32_t id);
    static bool IsPopupExists(std::int32_t id);

    // The particle effect of that name spawned through RRenderUtils::SpawnParticle with the same
    // placement, made a UI effect: it and every particle system below it run on unscaled time and
    // carry a UI particle adapter of scale 1. Null, with "粒子无法加载" logged, when nothing spawned.
    static engine::ParticleSystem* SpawnUIParticle(
        const std::string& name, bool recover, engine::Transform* parent = nullptr, bool linked = true,
        engine::Vector3 pos = engine::Vector3(0.0f), bool localPos = true, bool parentDirBased = true,
        engine::Vector3 rot = engine::Vector3(0.0f), bool localRot = true,
        engine::Vector3 scale = engine::Vector3(0.0f), bool localScale = true);

    // A canvas position (origin at the centre) of a world point seen by the main camera; (0, 0)
    // without a main camera or a UI root.
    static engine::Vector2 WorldToUIPosition(const engine::Vector3& world);
    // The world point on the UI root's rectangle under a screen point; (0, 0, 0) without a UI root
    // or when the root's plane is edge-on to the screen.
    static engine::Vector3 UIToWorldPosition(engine::Vector2 screen);

    // Makes `rect` a full-stretch child of `parent`.
    static void AutoSetUILayer(engine::RectTransform* rect, engine::RectTransform* parent);
    // Every descendant of `father`, depth first, each child followed by its own descendants.
    static std::vector<engine::SceneObject*> UIChild(engine::SceneObject* father);
    // A new screen skeleton under `trans`: a rectangle, a canvas group, "Panel" and "bangFitPanel".
    static engine::SceneObject* CreatUITemplate(const std::string& Name, engine::Transform* trans);
    static void EnableUIInput(bool flag);

    static engine::Canvas* Canva();
    static engine::RectTransform* CanvasRT();
    static engine::CanvasScaler* Scaler();

    // Where IsBlockMovement reads the map or room the hero is in (a map id; the normal store is
    // 100): the unit manager's CurrentScene, which the game's composition hands in. Without one
    // the hero is in no map (0).
    static void SetCurrentSceneSource(std::function<std::int32_t()> source);
    // Whether the unit canvas exists, asked at (GameLoading, Enter) before one is made from the
    // template "UnitCanvas": the game hands in UnitCanvas's own instance. Without a check the
    // copy this manager made last stands for it.
    static void SetUnitCanvasCheck(std::function<bool()> exists);

    // Raised by a screen's refresh with its name.
    static engine::Event<UINameEnum>& UIOnRefreshAction();
    // The screen animation and mask settings, loaded at (Loading, Enter).
    static RUIConfig& UI_Config();
    // The screen's aspect relative to the reference resolution, set at (Loading, Enter).
    static float& ResRatio();

    // The layers and the mask, for tests and screens.
    static engine::RectTransform* GetLayer(std::string_view name);
    static engine::SceneObject* GetMask();
    static const std::vector<engine::Ref<RUIBase>>& GetPopStack();

  private:
    static RUIBase* FindScreen(UINameEnum name);
    static RUIBase* CreateScreen(UINameEnum name);
    static void BuildLayers();
    static void BuildMask();
    static void HideAll(RUIBase& page);
    static void AutoCreateToolbar(RUIBase& page);
    static void AddPageToHistoryList(UINameEnum name);
    static void PushUIToStack(RUIBase& popup);
    static void PopUIFromStack(bool hasAnim);
    static void HideGameUI();
    static void ForEachPageAndToolbar(const std::function<void(RUIBase&)>& visit);
    static RUIBase* FreeInstance(UINameEnum name, std::vector<engine::Ref<RUIBase>>& list);
    static void HidePopUpsAndTips();
};

template <>
struct EnumInfo<RUIManager::UINameEnum> {
    using E = RUIManager::UINameEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 34> kEntries{{
        {E::UINone, "UINone"},
        {E::UIGamingMessageBar, "UIGamingMessageBar"},
        {E::UIGamingPage, "UIGamingPage"},
        {E::UIPausePop, "UIPausePop"},
        {E::UIExitPop, "UIExitPop"},
        {E::UIRestartPop, "UIRestartPop"},
        {E::UISellAllPop, "UISellAllPop"},
        {E::UIBagPop, "UIBagPop"},
        {E::UIStoreItemPop, "UIStoreItemPop"},
        {E::UIStoreShopPop, "UIStoreShopPop"},
        {E::UINpcPanel, "UINpcPanel"},
        {E::UILosePop, "UILosePop"},
        {E::UIItemOperationPop, "UIItemOperationPop"},
        {E::UIItemPickPop, "UIItemPickPop"},
        {E::UISimpleItemPickPop, "UISimpleItemPickPop"},
        {E::UIWarningTip, "UIWarningTip"},
        {E::UIPassiveItemPop, "UIPassiveItemPop"},
        {E::UIConversation, "UIConversation"},
        {E::UIBeatGamePop, "UIBeatGamePop"},
        {E::UIManual, "UIManual"},
        {E::UISelectItemPop, "UISelectItemPop"},
        {E::UIMessagePop, "UIMessagePop"},
        {E::UITotemSlotsPop, "UITotemSlotsPop"},
        {E::UILoginPop, "UILoginPop"},
        {E::UIWaitingPop, "UIWaitingPop"},
        {E::UIIdentityPop, "UIIdentityPop"},
        {E::UIGuideJoystick, "UIGuideJoystick"},
        {E::UIGuideCoordMode, "UIGuideCoordMode"},
        {E::UIGuideMeleeAttack, "UIGuideMeleeAttack"},
        {E::UIGuideActiveItem, "UIGuideActiveItem"},
        {E::UIGuideCancelOperation, "UIGuideCancelOperation"},
        {E::UIGuideManaCrystal, "UIGuideManaCrystal"},
        {E::UIGuideChargedAttack, "UIGuideChargedAttack"},
        {E::UIGuideTips, "UIGuideTips"},
    }};
};

}  // namespace Ruvan
