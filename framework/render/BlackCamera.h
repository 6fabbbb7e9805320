#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Ruvan {

// The full-screen black cover over the game view, used for fades. It sits on the cover's image and
// makes it opaque when it is created, so the game starts behind the cover.
class BlackCamera : public engine::Component {
  public:
    // The cover's image, whose colour others fade; null before the cover exists or once it is gone.
    static engine::Ref<engine::Image>& SelfImage();

    // Black with alpha `a` (0 clear to 1 opaque); nothing without the cover.
    static void CameraColor(float a);

    void Awake() override;
};

}  // namespace Ruvan
