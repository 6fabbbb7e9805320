#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The screens' lookups of their descendants by name (the screen base logs a missing one).
class HudChildren {
  public:
    static engine::Ref<engine::SceneObject> Object(RUIBase& screen, const char* name) {
        engine::SceneObject* object = screen.GetObject(name);
        return object != nullptr ? engine::Ref<engine::SceneObject>(object)
                                 : engine::Ref<engine::SceneObject>();
    }
    template <typename T>
    static engine::Ref<T> Component(RUIBase& screen, const char* name) {
        engine::SceneObject* object = screen.GetObject(name);
        return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
    }
};

}  // namespace Ruvan
