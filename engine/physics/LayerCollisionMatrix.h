#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 layers collide (and trigger). Every pair does until told otherwise.
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(~0u); }

    void Ignore(int a, int b, bool ignore = true);
    bool IsIgnored(int a, int b) const { return !Collides(a, b); }
    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (rows_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
    }
    // The layers that collide with `layer`, as a mask.
    std::uint32_t MaskFor(int layer) const {
        return layer >= 0 && layer < 32 ? rows_[static_cast<std::size_t>(layer)] : 0u;
    }

  private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace engine
