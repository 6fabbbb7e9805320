#include "engine/bt/TreeStorage.h"

namespace engine {

void* TreeStorage::Allocate(std::size_t size, std::size_t align) {
    auto* at = static_cast<std::byte*>(arena_.allocate(size, align));
    if (first_ == nullptr) first_ = firstEnd_ = at;
    // A block of its own breaks the run; a later block is not read ahead.
    if (at >= firstEnd_ && at <= firstEnd_ + align) firstEnd_ = at + size;
    return at;
}

TreeStorage::~TreeStorage() {
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        it->destroy(it->object);
}

}  // namespace engine
