#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween animates, watched weakly: a tween whose target has been destroyed ends without
// touching it, and Tweens::Kill(target) finds every tween of one target. A transform stands for
// its scene object, so the tweens of an object's transform are that object's tweens.
class TweenTarget {
  public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}                                             // NOLINT
    TweenTarget(const Object* object) : ref_(object) {}                        // NOLINT
    TweenTarget(const Object& object) : ref_(&object) {}                       // NOLINT
    TweenTarget(const Transform& transform) : ref_(&transform.GetObject()) {}  // NOLINT
    TweenTarget(const Transform* transform) {                                  // NOLINT
        if (transform != nullptr) ref_ = Ref<const Object>(&transform->GetObject());
    }
    template <typename T>
    TweenTarget(const Ref<T>& ref) {  // NOLINT
        if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
            if (ref) ref_ = Ref<const Object>(&ref->GetObject());
        } else {
            ref_ = Ref<const Object>(ref.Get());
        }
    }

    const Ref<const Object>& GetRef() const { return ref_; }
    bool IsAlive() const { return !IsNull(ref_); }

  private:
    Ref<const Object> ref_;
};

}  // namespace engine
