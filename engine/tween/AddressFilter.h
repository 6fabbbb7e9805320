#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// A set of addresses that can answer "maybe" for one it never held, but never "no" for one it
// holds: a bit per hashed address. It spares a hash lookup for the many objects that have nothing
// filed under them (a pooled object ending its life usually has no tweens or timers).
class AddressFilter {
  public:
    void Add(const void* address) {
        const std::size_t bit = Bit(address);
        words_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    bool MayContain(const void* address) const {
        const std::size_t bit = Bit(address);
        return (words_[bit / 64] >> (bit % 64)) & 1u;
    }
    void Clear() { words_.fill(0); }

  private:
    static constexpr int kBitsLog2 = 12;

    static std::size_t Bit(const void* address) {
        // A full mix: objects of one size sit at even strides, which a plain product maps to
        // clustered bits.
        auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        value ^= value >> 33;
        value *= 0xFF51AFD7ED558CCDull;
        value ^= value >> 33;
        return static_cast<std::size_t>(value >> (64 - kBitsLog2));
    }

    std::array<std::uint64_t, (std::size_t{1} << kBitsLog2) / 64> words_{};
};

}  // namespace engine
