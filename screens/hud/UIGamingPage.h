#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The in-battle HUD page. Its item slots, new-wave button, NPC panel and the stone-tower warning
// overlay are not built yet: so far the page as the run's single instance, the calls of the
// warning, of the slots' redraw and of their flash, counted, and whether the item grid is faded (the
// slots themselves come with the HUD).
class UIGamingPage : public RUIBase {
  public:
    // The page, once the screen manager has made it; null before.
    static UIGamingPage* Instance();

    void OnInit(RUIManager::UINameEnum name) override;

    // Flashes the warning that the stone tower is under attack.
    void FlashStoneWarning();
    int GetStoneWarningCount() const { return _stoneWarnings; }

    // Fades the active-item grid out (true) or back in (false) while a finger steers the hero; the
    // state it is in already changes nothing.
    void FadeItemGrid(bool isFade);
    bool IsItemGridFaded() const { return _isItemGridFaded; }

    // The next-wave button, shown after a cleared wave with waves left in the level; so far only
    // whether it is shown.
    void ShowNewWaveButton() { _isNewWaveButtonShown = true; }
    void HideNewWaveButton() { _isNewWaveButtonShown = false; }
    bool IsNewWaveButtonShown() const { return _isNewWaveButtonShown; }
    // Redraws the three active-item slots from the hero's active items.
    void RefreshItemSlots();
    int GetRefreshCount() const { return _refreshes; }
    // Flashes the slots whose item the hero's mana now pays for.
    void ChargeEffect();
    int GetChargeEffectCount() const { return _chargeEffects; }
    // The stone warning and the guard-stone sign stop; nothing is drawn yet.
    void StopStoneWarning() {}
    void HideGuardStoneSign() { _isGuardStoneSignShown = false; }
    // The guard-the-stone sign of a run's first wave; so far only whether it is shown.
    void ShowGuardStoneSign() { _isGuardStoneSignShown = true; }
    bool IsGuardStoneSignShown() const { return _isGuardStoneSignShown; }
    // The refresh button's free-refresh icon; so far only whether it is shown.
    void SetRefreshIconVisible(bool visible) { _isRefreshIconVisible = visible; }
    bool IsRefreshIconVisible() const { return _isRefreshIconVisible; }
    // The page's own part of a scene change (its store and room buttons); so far the scene kept.
    void ChangeSceneAction(std::int32_t scene) { _scene = scene; }
    std::int32_t GetScene() const { return _scene; }

  private:
    int _stoneWarnings = 0;
    bool _isItemGridFaded = false;
    bool _isNewWaveButtonShown = false;
    int _refreshes = 0;
    int _chargeEffects = 0;
    bool _isGuardStoneSignShown = false;
    bool _isRefreshIconVisible = false;
    std::int32_t _scene = 0;
};

}  // namespace Ruvan
