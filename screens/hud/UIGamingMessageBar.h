#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The in-battle message bar, the HUD's toolbar. Its coin, wave and health read-outs are not built
// yet: so far the bar as the run's single instance and which of its coin and piggy-bank icons shows.
class UIGamingMessageBar : public RUIBase {
  public:
    // The bar, once the screen manager has made it; null before.
    static UIGamingMessageBar* Instance();

    void OnInit(RUIManager::UINameEnum name) override;

    // The piggy-bank icon in place of the coin icon: the run's coins go to the piggy bank.
    void ShowPiggyIcon() { _isPiggyIconShown = true; }
    bool IsPiggyIconShown() const { return _isPiggyIconShown; }

  private:
    bool _isPiggyIconShown = false;
};

}  // namespace Ruvan
