#pragma once

#include <memory>
#include <typeinfo>

#include "framework/singletons/RManagerState.h"
#include "framework/utils/TypeName.h"

namespace Ruvan {

// One process-wide instance of a plain object, made with T's default constructor on first use.
template <typename T>
class RInstance {
  public:
    static T* Instance() {
        std::unique_ptr<T>& instance = *InstanceState();
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }

  protected:
    RInstance() = default;

  private:
    static RManagerState<std::unique_ptr<T>>& InstanceState() {
        static RManagerState<std::unique_ptr<T>> state(Ruvan::TypeName(typeid(T)) + " instance");
        return state;
    }
};

}  // namespace Ruvan
