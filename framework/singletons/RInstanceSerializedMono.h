#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/singletons/ComponentSingleton.h"

namespace Ruvan {

// The same as RInstanceMono, for managers whose fields content sets (a template's component
// fields): one instance on "RuvanUtilsGO", made on first use.
template <typename T>
class RInstanceSerializedMono : public engine::Component {
  public:
    static T* Instance() { return FindOrAddSingletonComponent<T>(_Instance); }

  protected:
    RInstanceSerializedMono() = default;

  private:
    inline static engine::Ref<T> _Instance;
};

}  // namespace Ruvan
