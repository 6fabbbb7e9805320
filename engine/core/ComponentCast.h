#pragma once

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

// A component cast to T, the answer remembered per class: a cast that fails walks the class tree
// comparing type names, and the per-frame walks of the interface ask about the same few classes
// over and over. A class whose objects are T is still cast for its pointer.
template <typename T>
class ComponentCast {
  public:
    static T* Of(Component& component) {
        thread_local std::unordered_map<const std::type_info*, bool> isT;
        const std::type_info* type = &typeid(component);
        const auto it = isT.find(type);
        if (it != isT.end()) return it->second ? dynamic_cast<T*>(&component) : nullptr;
        T* cast = dynamic_cast<T*>(&component);
        isT.emplace(type, cast != nullptr);
        return cast;
    }
    // The object's first T not being destroyed, as SceneObject::GetComponent finds it.
    template <typename Object>
    static T* First(const Object& object) {
        for (const auto& c : object.Components())
            if (T* t = Of(*c); t != nullptr && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
};

}  // namespace engine
