#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A component cast to T, the answer remembered per class: a failed dynamic_cast walks the class
// tree comparing type names, and the per-frame code asks about the same few classes over and over
// (GetComponent on every unit, every frame). The answers are filed under the component's class
// index, so a repeated question costs a table read; a T that is a plain base of Component is then
// reached with a static_cast, any other T (an interface, a virtual base) still with dynamic_cast.
template <typename T>
class ComponentCast {
  public:
    static T* Of(Component& component) {
        if constexpr (std::is_convertible_v<Component*, T*>) {
            return &component;  // Component itself or one of its bases
        } else {
            const std::uint32_t index = component.ClassIndex();
            std::vector<std::uint8_t>& answers = Answers();
            if (index >= answers.size()) answers.resize(index + 1, kUnknown);
            std::uint8_t& answer = answers[index];
            if (answer == kUnknown) answer = dynamic_cast<T*>(&component) != nullptr ? kIsT : kNotT;
            if (answer == kNotT) return nullptr;
            if constexpr (kStaticCast) {
                return static_cast<T*>(&component);
            } else {
                return dynamic_cast<T*>(&component);
            }
        }
    }
    // The object's first T not being destroyed, as SceneObject::GetComponent finds it.
    template <typename Object>
    static T* First(const Object& object) {
        for (const auto& c : object.Components())
            if (T* t = Of(*c); t != nullptr && !c->IsPendingDestroy()) return t;
        return nullptr;
    }

  private:
    enum : std::uint8_t { kUnknown, kIsT, kNotT };
    static constexpr bool kStaticCast =
        std::is_base_of_v<Component, std::remove_cv_t<T>> && requires(Component * c) {
        static_cast<T*>(c);
    };

    static std::vector<std::uint8_t>& Answers() {
        thread_local std::vector<std::uint8_t> answers;
        return answers;
    }
};

}  // namespace engine
