#include "engine/core/Lifetime.h"

#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

constinit std::uint32_t firstChunk[1u << 12] = {};

// The slots given back, and where fresh slots start. Made on first use and never destroyed, so
// an object made or destroyed during static destruction still finds it.
struct Slots {
    std::mutex mutex;
    std::vector<std::uint32_t> free;
    std::uint32_t next = 1;  // slot 0 is the watch of nothing
};

Slots& TheSlots() {
    static Slots* const slots = new Slots;
    return *slots;
}

}  // namespace

constinit std::uint32_t* Lifetime::chunks_[kChunks] = {firstChunk};

Lifetime Lifetime::Begin() {
    static_assert(sizeof(firstChunk) / sizeof(firstChunk[0]) == kChunkSize);
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    std::uint32_t slot = 0;
    if (!slots.free.empty()) {
        // The last given back: its table line is the likeliest to be in the cache.
        slot = slots.free.back();
        slots.free.pop_back();
    } else {
        if (slots.next >> kChunkBits >= kChunks) throw std::bad_alloc();
        std::uint32_t*& chunk = chunks_[slots.next >> kChunkBits];
        if (chunk == nullptr) {
            chunk = static_cast<std::uint32_t*>(std::calloc(kChunkSize, sizeof(std::uint32_t)));
            if (chunk == nullptr) throw std::bad_alloc();
        }
        slot = slots.next++;
    }
    return Lifetime(slot, Entry(slot));
}

void Lifetime::End(Lifetime life) {
    if (life.slot_ == 0) return;
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    std::uint32_t& serial = Entry(life.slot_);
    if (serial != life.serial_) return;  // ended already
    ++serial;
    // A slot whose serial would wrap is retired: a watch of its first life must never read alive.
    if (serial == std::numeric_limits<std::uint32_t>::max()) return;
    try {
        slots.free.push_back(life.slot_);
    } catch (const std::bad_alloc&) {
        // Out of memory in a destructor: the slot is lost, never reused wrongly.
    }
}

}  // namespace engine
