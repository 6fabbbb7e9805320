#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The in-battle HUD page. Its item slots, new-wave button, NPC panel and the stone-tower warning
// overlay are not built yet: so far the page as the run's single instance and the warning's calls,
// counted.
class UIGamingPage : public RUIBase {
  public:
    // The page, once the screen manager has made it; null before.
    static UIGamingPage* Instance();

    void OnInit(RUIManager::UINameEnum name) override;

    // Flashes the warning that the stone tower is under attack.
    void FlashStoneWarning();
    int GetStoneWarningCount() const { return _stoneWarnings; }

  private:
    int _stoneWarnings = 0;
};

}  // namespace Ruvan
