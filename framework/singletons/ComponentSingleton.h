#pragma once

#include "engine/core/Ref.h"
#include "framework/utils/REngineUtils.h"

namespace Ruvan {

// The lookup both component singleton bases share: the live instance, or else the T on the
// persistent object "RuvanUtilsGO" (found or created), added there when it has none. A T placed on
// any other object is not found.
template <typename T>
T* FindOrAddSingletonComponent(engine::Ref<T>& instance) {
    if (REngineUtils::IsNull(instance)) {
        engine::SceneObject* host = REngineUtils::GetRuvanInstanceGO();
        // T's Awake may ask for the instance while it is being added; it finds itself on the host.
        T* component = REngineUtils::AddComponentIfNotHave<T>(host);
        instance = engine::Ref<T>(component);
    }
    return instance.Get();
}

}  // namespace Ruvan
