#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object, a component or a part of one (such as a transform). It reads
// null once the object it watches has been destroyed, so game code can keep it across frames. It is
// the target and the watch of its object's life (see Lifetime): copying it is a plain copy, and
// reading it one compare against the table of lives.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: converts like a pointer
    // Watches `target`, which lives exactly as long as `owner`.
    Ref(T* target, const Object& owner) : target_(target) {
        if (target_ != nullptr) lifetime_ = owner.GetLifetime();
    }
    template <typename U,
              typename = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>>>
    Ref(U* target) : target_(target) {  // NOLINT: converts like a pointer
        if (target_ != nullptr) lifetime_ = static_cast<const Object*>(target)->GetLifetime();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), lifetime_(other.lifetime_) {}  // NOLINT

    // A null ref watches nothing, which reads alive: its null target is the answer.
    T* Get() const { return lifetime_.Alive() ? target_ : nullptr; }
    // The target as it was set, without the check: only to compare with pointers known to be
    // live, never to read through.
    const T* Peek() const { return target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        target_ = nullptr;
        lifetime_ = Lifetime();
    }

    // Two refs are equal when they watch the same live target, or are both null.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    template <typename U>
    friend class Ref;

    T* target_ = nullptr;
    Lifetime lifetime_;
};

// The null test that knows destroyed objects.
template <typename T>
bool IsNull(const Ref<T>& ref) {
    return ref.Get() == nullptr;
}

template <typename T>
bool IsNull(const T* object) {
    return object == nullptr;
}

}  // namespace engine
