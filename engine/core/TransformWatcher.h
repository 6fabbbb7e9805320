#pragma once

#include <cstdint>

namespace engine {

// Told when the world placement of a transform it watches may have changed: the transform's own
// position, rotation, scale or parent was set, or one of its ancestors' was. A change that comes
// while the placement is still waiting to be computed again after an earlier one may go untold,
// so a watcher keeps a true copy by reading the placement again after being told. It is not told
// when the transform is destroyed.
class TransformWatcher {
  public:
    // `slot` is the number the watcher gave when it began to watch.
    virtual void TransformChanged(std::int32_t slot) = 0;

  protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
