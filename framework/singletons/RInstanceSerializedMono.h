#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/singletons/ComponentSingleton.h"
#include "framework/singletons/RManagerState.h"
#include "framework/utils/TypeName.h"

namespace Ruvan {

// The same as RInstanceMono, for managers whose fields content sets (a template's component
// fields): one instance on "RuvanUtilsGO", made on first use.
template <typename T>
class RInstanceSerializedMono : public engine::Component {
  public:
    static T* Instance() { return FindOrAddSingletonComponent<T>(*InstanceState()); }

  protected:
    RInstanceSerializedMono() = default;

  private:
    static RManagerState<engine::Ref<T>>& InstanceState() {
        static RManagerState<engine::Ref<T>> state(Ruvan::TypeName(typeid(T)) + " instance");
        return state;
    }
};

}  // namespace Ruvan
