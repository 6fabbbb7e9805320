#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/tween/AddressFilter.h"

namespace engine {
namespace {

// The filter may answer "maybe" for anything, but an address it holds must never be missed:
// a miss would leave a despawned object's tweens or timers running into its next life.
TEST(AddressFilterTest, NeverMissesAnAddressItHoldsAndForgetsAllOnClear) {
    // Addresses packed the way objects of one size sit in memory.
    struct Slot {
        alignas(16) char bytes[48];
    };
    const std::vector<Slot> slots(10000);
    AddressFilter filter;
    EXPECT_FALSE(filter.MayContain(&slots[0]));
    for (std::size_t i = 0; i < slots.size(); i += 50)
        filter.Add(&slots[i]);
    std::size_t maybeOthers = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i % 50 == 0) {
            ASSERT_TRUE(filter.MayContain(&slots[i])) << i;
        } else if (filter.MayContain(&slots[i])) {
            ++maybeOthers;
        }
    }
    // 200 held in 4,096 bits: the others pass about one time in twenty when the bits are spread.
    EXPECT_LT(maybeOthers, slots.size() / 7);
    filter.Clear();
    for (const Slot& slot : slots)
        ASSERT_FALSE(filter.MayContain(&slot));
}

}  // namespace
}  // namespace engine
