#pragma once

#include <cstdint>

namespace engine {

// A watch of one object's life, as a weak handle checks it: the object's slot in a dense table of
// serials and the serial it was given there. Ending the life moves the slot's serial on, so every
// watch of it reads dead from then on, also once a new object has reused the slot. A watch is two
// numbers, copied freely, and the check is one compare against the table, whose few hundred
// kilobytes stay in the cache where a record per object would not.
//
// The table never moves and is never freed: a check is sound at start-up and at shut-down (objects
// made or destroyed during static destruction), growing it never races with a check, and a pointer
// into it (a prefetch hint) stays valid. Slots are taken and given back under a lock, so objects
// may be made and destroyed on any thread.
class Lifetime {
  public:
    // Watches nothing and always reads alive: a listener without an owner.
    constexpr Lifetime() = default;

    bool Alive() const { return Entry(slot_) == serial_; }
    // Where the check reads, only to fetch it ahead of time.
    const void* Where() const { return &Entry(slot_); }

    bool operator==(const Lifetime&) const = default;

    // A slot for a new object, and the watch of its life.
    static Lifetime Begin();
    // Ends the life `life` watches; its slot goes back to be reused.
    static void End(Lifetime life);

  private:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunks = 1u << 16;  // room for 268 million objects at once

    constexpr Lifetime(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}

    static std::uint32_t& Entry(std::uint32_t slot) {
        return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    }

    // The table in chunks of kChunkSize serials, made as they are first needed; the first is
    // static, so slot 0 (never given to an object: the watch of nothing) is readable from the
    // start.
    static std::uint32_t* chunks_[kChunks];

    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
