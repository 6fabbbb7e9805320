#pragma once

#include <cstdint>

#include "hero/hitobjects/RHitObject.h"

namespace Ruvan {

// How code outside the manager holds a hit object across frames. Hit objects are pooled and
// reused for later attacks of their type, so the handle keeps the ID of the life it was given and
// reads null once the object has gone back to its pool or lives another life.
class RHitObjectHandle {
  public:
    RHitObjectHandle() = default;
    RHitObjectHandle(RHitObject* hitObject)  // NOLINT: made from a plain pointer like a reference
        : _hitObject(hitObject), _id(hitObject != nullptr ? hitObject->ID : 0) {}

    RHitObject* Get() const {
        return _hitObject != nullptr && _hitObject->ID == _id && _hitObject->IsInUse() ? _hitObject : nullptr;
    }
    RHitObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::int64_t ID() const { return _id; }
    void Reset() {
        _hitObject = nullptr;
        _id = 0;
    }

  private:
    RHitObject* _hitObject = nullptr;
    std::int64_t _id = 0;
};

}  // namespace Ruvan
