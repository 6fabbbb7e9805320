/*
 * Clears or sets a layer pair's bit in both layers' rows, so the matrix stays symmetric and either
 * order agrees.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (ignore) {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    } else {
        ra |= 1u << b;
        rb |= 1u << a;
    }
}

}  // namespace engine
