#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/singletons/ComponentSingleton.h"

namespace Ruvan {

// One instance of a component, kept on the persistent object "RuvanUtilsGO" and made on first use
// (again after the component has been destroyed).
template <typename T>
class RInstanceMono : public engine::Component {
  public:
    static T* Instance() { return FindOrAddSingletonComponent<T>(_Instance); }

  protected:
    RInstanceMono() = default;

  private:
    inline static engine::Ref<T> _Instance;
};

}  // namespace Ruvan
