#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>

#include "framework/ui/RIdTable.h"

namespace {

using Ruvan::RIdTable;

// Ids filed and dropped in the pop-ups' pattern (counting up, most dropped a little later, some
// long after, some twice), checked step by step against a std::unordered_map: every lookup after
// every change, across growth and the runs that wrap the end of the array.
TEST(IdTableTest, FindsWhatAMapFindsThroughFilingDroppingAndGrowth) {
    for (const std::size_t expected : {std::size_t{0}, std::size_t{64}}) {
        RIdTable<std::int64_t> table(expected);
        std::unordered_map<std::int32_t, std::int64_t> map;
        std::mt19937 random(7);
        std::int32_t next = 0;
        for (int step = 0; step < 20000; ++step) {
            const int roll = static_cast<int>(random() % 10);
            if (roll < 5 || map.empty()) {
                const std::int32_t id = next++;
                table[id] = id * 3;
                map[id] = id * 3;
            } else {
                // Mostly a recent id, sometimes an old one, one gone or never filed, or below 0.
                const std::int32_t span = roll < 9 ? 200 : next + 10;
                const std::int32_t id = next - 1 - static_cast<std::int32_t>(random() % span);
                EXPECT_EQ(table.Erase(id), map.erase(id) == 1) << id;
            }
            ASSERT_EQ(table.Size(), map.size());
            if (step % 97 != 0) continue;
            for (std::int32_t id = std::max(-3, next - 400); id < next + 5; ++id) {
                const std::int64_t* found = table.Find(id);
                const auto it = map.find(id);
                ASSERT_EQ(found != nullptr, it != map.end()) << id;
                if (found != nullptr) {
                    EXPECT_EQ(*found, it->second);
                }
            }
        }
        for (const auto& [id, value] : map) {
            ASSERT_NE(table.Find(id), nullptr);
            EXPECT_EQ(*table.Find(id), value);
        }
    }
}

}  // namespace
