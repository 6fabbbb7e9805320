#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Transform;
}

namespace Ruvan {

// The waiting pop-up, up while account requests are open: its spinner images turn one clockwise
// turn a second on the unscaled clock, also while the game is paused.
class UIWaitingPop : public RUIBase {
  public:
    static constexpr float kDegreesPerSecond = 360.0f;

    void OnInit(RUIManager::UINameEnum name) override;
    void Update() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    engine::Ref<engine::Transform> _icons;
};

}  // namespace Ruvan
