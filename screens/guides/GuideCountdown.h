#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/UIData.h"

namespace engine {
class Button;
class TextMesh;
}  // namespace engine

namespace Ruvan {

class RUIBase;

// What the guides and the tip share: the close button locked for 3 s of unscaled time when a
// tutorial opens them ("GOT_IT (3)", (2), (1), then "GOT_IT"), the battle paused while they are up
// and resumed when they go, unless another screen that paused it is still up.
class GuideCountdown {
  public:
    static constexpr float kLockSeconds = 3.0f;
    static constexpr const char* kCloseTerm = "GOT_IT";

    // Show data "CD" 0 opens the screen unlocked; any other value, or none, locks it.
    static bool WantsCountdown(const UIData* data);
    // Locks the button for 3 s, or (no countdown) leaves it usable.
    void Start(bool countdown);
    // One frame on unscaled time.
    void Step(float unscaledDelta);
    float Remaining() const { return _cdTimer; }

    // The screens' shared show and hide: the dialogs beside the hero closed and the battle paused;
    // the battle resumed unless a pausing screen other than `closing` is up.
    static void PauseBattle();
    static void ResumeBattleUnlessPaused(const RUIBase& closing);

    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::TextMesh> _textClose;

  private:
    void ShowLabel() const;
    float _cdTimer = 0.0f;
};

}  // namespace Ruvan
