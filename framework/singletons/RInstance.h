#pragma once

#include <memory>

namespace Ruvan {

// One process-wide instance of a plain object, made with T's default constructor on first use.
template <typename T>
class RInstance {
  public:
    static T* Instance() {
        if (!_Instance) _Instance = std::make_unique<T>();
        return _Instance.get();
    }

  protected:
    RInstance() = default;

  private:
    inline static std::unique_ptr<T> _Instance;
};

}  // namespace Ruvan
