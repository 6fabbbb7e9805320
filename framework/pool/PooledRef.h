#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/pool/RSpawnPool.h"

namespace Ruvan {

// A reference to a scene object or component that may come from the object pool: it reads null
// once the object is destroyed, and also once the pool has taken the object back, so it never
// reaches the object's next life. For an object the pool did not make it is an engine::Ref.
template <typename T>
class PooledRef {
  public:
    PooledRef() = default;
    // An object the pool is holding back gives an empty reference.
    PooledRef(T* object) {  // NOLINT: made from a plain pointer as an engine::Ref is
        if (object == nullptr) return;
        serial_ = RSpawnPool::GetSpawnSerial(ObjectOf(*object));
        if (serial_ != RSpawnPool::kNotSpawned) ref_ = engine::Ref<T>(object);
    }

    T* Get() const {
        T* object = ref_.Get();
        if (object == nullptr || RSpawnPool::GetSpawnSerial(ObjectOf(*object)) != serial_) return nullptr;
        return object;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ref_.Reset();
        serial_ = 0;
    }

    // The life it was taken in.
    std::uint64_t Serial() const { return serial_; }

    friend bool operator==(const PooledRef& a, const T* b) { return a.Get() == b; }

  private:
    static const engine::SceneObject* ObjectOf(const T& object) {
        if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
            return &object;
        } else {
            return &object.GetObject();
        }
    }

    engine::Ref<T> ref_;
    std::uint64_t serial_ = 0;
};

}  // namespace Ruvan
