#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/RUIBase.h"

namespace Ruvan {

// Binds a screen's button, found by name, to one handler of the screen; earlier handlers are
// removed, so binding again never adds a second.
template <typename C>
void BindPopButton(C& screen, const std::string& name, void (C::*handler)()) {
    engine::SceneObject* object = screen.GetObject(name);
    if (object == nullptr) return;
    auto* button = object->template GetComponent<engine::Button>();
    if (button == nullptr) return;
    button->OnClick().Clear();
    button->OnClick().Add(&screen, handler);
}

}  // namespace Ruvan
