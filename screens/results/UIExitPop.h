#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// Asks before the run is left for the home screen; the saved run is kept.
class UIExitPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // "bt_Yes": home at once.
    void Confirm();
};

}  // namespace Ruvan
