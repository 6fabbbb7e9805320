#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/ui/UIData.h"
#include "framework/utils/EnumInfo.h"

namespace Ruvan {

class RUIBase;

// The screen manager. For now it is only the seventh status listener, acknowledging every phase at
// once, and the entry points other code calls; the screens arrive with the screen system.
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

    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // Shows the screen of that name with its data (or none). No screen exists yet: the request is
    // logged and dropped.
    static void OpenUI(UINameEnum name, const UIData* data = nullptr);

    // The created screen of that name as a T, or null; none is created yet.
    template <typename T>
    static T* GetUI(UINameEnum /*name*/) {
        return nullptr;
    }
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
