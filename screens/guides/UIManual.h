#pragma once

#include <string>
#include <vector>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The help index of the pause screen: thirteen buttons, each opening a guide or a tip, all
// without the closing countdown.
class UIManual : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void OpenGuideMovement();
    void OpenGuideMeleeAttack();
    void OpenGuideActiveItem();
    void OpenGuideCancelOperation();
    void OpenGuideManaCrystal();
    void OpenGuideChargedAttack();
    void OpenGuideAutoEquipment();
    void OpenGuideFreeRenew();
    void OpenGuideSellItems();
    void OpenGuideSetupEquipments();
    void OpenGuideCounterRanged();
    void OpenGuideCounterMelee();
    void OpenGuideCounterShield();
    // Bound to no button of the index; a control of the template may call it.
    void OpenGuideCoordMode();
};

}  // namespace Ruvan
