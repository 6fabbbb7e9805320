#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "framework/ui/RUIBase.h"
#include "units/manager/RUnitManager.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace engine

namespace Ruvan {

class ActiveItemDrag;
class RActiveItem;

// The page shown for the whole run, in battle and in the safe-house rooms: the pause and bag
// buttons, the next-wave button with its glow, the three active-item slots with their costs and
// mana masks, the stone-tower warning, the guard-stone hint with its bouncing arrow and, in the
// stores, the shopkeeper button with its menu. Its toolbar is the status bar.
class UIGamingPage : public RUIBase {
  public:
    static constexpr int NumItemSlot = 3;
    // Where the stone warning's arrow points and where the guard-stone hint's arrow stands.
    static constexpr engine::Vector3 kStonePoint{0.0f, 0.0f, 1.0f};
    static constexpr engine::Vector3 kGuardStonePoint{0.0f, 0.0f, 8.5f};
    static constexpr engine::Vector3 kStoneGlowPlace{0.0f, 2.0f, 5.0f};
    static constexpr std::int32_t kGameBeatenEvent = 20100;

    // The page, once the screen manager has made it; null before.
    static UIGamingPage* Instance();

    void OnInit(RUIManager::UINameEnum name) override;
    void OnRefresh() override;
    void Update() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // The slots from the hero's first three active items: picture, cost and mana symbol.
    void RefreshItemSlots();
    // What the two bottles hold, in place of their cost.
    void RefreshItemData();
    // Flashes the slots whose item the hero's mana now pays for.
    void ChargeEffect();
    // Fades the slots while a finger steers the hero; the state it is in already changes nothing.
    void FadeItemGrid(bool isFade);
    bool IsItemGridFaded() const { return _isItemGridFaded; }
    ActiveItemDrag* GetItemSlot(int i) const;
    // Each slot that shows one of the hero's first three active items, with that item.
    void ForEachFilledSlot(const std::function<void(ActiveItemDrag&, const RActiveItem&)>& visit) const;

    // Aiming an active item: the item joystick at the finger's height beside `itemDrag`'s slot and
    // every slot's icon hidden; null ends the use (the slots shown again, the joystick hidden).
    void UseItem(ActiveItemDrag* itemDrag, engine::Vector2 finger);
    // The cancel icon, one joystick height above where the finger started.
    void ShowCancelArea();
    void HideCancelArea();
    bool IsInCancelArea(engine::Vector2 point) const;
    // The item joystick's handle direction on the ground (screen right +x, screen up +z) and its
    // share of the joystick's radius.
    engine::Vector3 GetItemJoystickDir() const;
    float GetItemJoystickMagnitude() const;
    // The handle follows the finger within the joystick's radius.
    void StepItemJoystick(engine::Vector2 finger);
    // A hidden HUD ends any drag under way.
    void OnHide(bool hasAnim) override;

    void ShowNewWaveButton();
    void HideNewWaveButton();
    bool IsNewWaveButtonShown() const;
    void NewWaveButtonClick();
    void OpenPauseUI();
    void OpenBag();

    // Three flashes of the warning, its sign and the arrow at the tower (3 s); a second hit starts
    // them again.
    void FlashStoneWarning();
    void StopStoneWarning();
    void ShowGuardStoneSign();
    void HideGuardStoneSign();

    // The shopkeeper panel shows in the stores only.
    void ChangeSceneAction(RUnitManager::MapPrefabEnum scene);
    void OnButtonNPCClick();
    void OnButtonResetClick();
    void OnButtonChatClick();
    void OnButtonSpecifyClick();
    void ShowNPCMenu();
    void HideNPCMenu();
    void SetRefreshIconVisible(bool v);

    engine::Ref<engine::Image> ShowTexture;
    engine::Ref<engine::Image> _stoneWarning;
    engine::Ref<engine::Image> _stoneWarningSign;
    std::vector<engine::Ref<ActiveItemDrag>> _itemSlot;
    engine::Ref<engine::CanvasGroup> _nextWaveBtn;
    engine::Ref<engine::Image> _nextWaveBtnEffect;
    engine::Sequence _seqNextWaveButton;
    engine::Sequence _seqStoneWarning;
    engine::Sequence _seqStoneWarningSign;
    engine::Ref<engine::Image> _guardStoneSign;
    engine::Ref<engine::Image> _guardStoneArrow;
    engine::Vector3 _guardStoneSignScale{1.0f};
    engine::Vector3 _guardStoneArrowScale{1.0f};
    engine::Color _guardStoneArrowColor{1.0f};
    engine::Sequence _seqGuardStoneSign;
    engine::Sequence _seqGuardStoneArrow;
    engine::Ref<engine::SceneObject> _cancelIcon;
    engine::Ref<engine::Image> _cancelIconImage;
    engine::Ref<engine::SceneObject> _panelNPC;
    engine::Ref<engine::SceneObject> _buttonNpc;
    engine::Ref<engine::SceneObject> _buttonReset;
    engine::Ref<engine::SceneObject> _buttonChat;
    engine::Ref<engine::SceneObject> _buttonSpecify;
    engine::Ref<engine::Image> _imgAvatar;
    engine::Ref<engine::SceneObject> _refreshIcon;
    engine::Ref<engine::SceneObject> _itemGrid;
    bool _isItemGridFaded = false;
    engine::Ref<engine::SceneObject> _itemJoystick;
    engine::Ref<engine::SceneObject> _joystickHandle;
    engine::Vector3 _itemJoystickPosition{0.0f};
    engine::Vector3 _joystickHandlePosition{0.0f};

  private:
    void UpdateItemMasks();
    void PinWarningArrow();
    // The page-local point of an arena point, its screen y raised to 0 when below.
    bool ArenaToLocal(const engine::Vector3& arena, engine::Vector2& local) const;
};

}  // namespace Ruvan
