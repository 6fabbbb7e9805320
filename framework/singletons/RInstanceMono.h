#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/singletons/ComponentSingleton.h"
#include "framework/singletons/RManagerState.h"
#include "framework/utils/TypeName.h"

namespace Ruvan {

// One instance of a component, kept on the persistent object "RuvanUtilsGO" and made on first use
// (again after the component has been destroyed).
template <typename T>
class RInstanceMono : public engine::Component {
  public:
    static T* Instance() { return FindOrAddSingletonComponent<T>(*InstanceState()); }

  protected:
    RInstanceMono() = default;

  private:
    static RManagerState<engine::Ref<T>>& InstanceState() {
        static RManagerState<engine::Ref<T>> state(Ruvan::TypeName(typeid(T)) + " instance");
        return state;
    }
};

}  // namespace Ruvan
