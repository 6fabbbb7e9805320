#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Transform;

// Copies `original` and every object below it (a template's prototype, or any object of a world):
// names, active flags, layers, tags, local placements and the components with their registered
// fields. References to objects and components inside the original point to their copies in the
// copy; references outside it are kept. Components whose class is not registered are left out, with
// a warning. The copy goes under `parent` (its local placement kept, or its world placement with
// `worldPositionStays`) or, without a parent, to the root of the current world at the original's
// world position and rotation. Awake and OnEnable of the copy's components run once it is whole.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);

// The same copy with its root left inactive, so that none of its components has run yet: the caller
// places it and then activates it.
SceneObject* InstantiateInactive(const SceneObject& original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);

namespace detail {
Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays,
                                bool active);
}

// Copies the object of `original` and returns the copy's counterpart of that component.
template <typename T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
    static_assert(std::is_base_of_v<Component, T>);
    return dynamic_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays, true));
}

}  // namespace engine
