#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bt/TreeStorage.h"

namespace {

std::vector<std::string>& Destroyed() {
    static std::vector<std::string> destroyed;
    return destroyed;
}

struct Noted {
    explicit Noted(std::string name) : name(std::move(name)) {}
    virtual ~Noted() { Destroyed().push_back(name); }
    std::string name;
};

struct Wide : Noted {
    using Noted::Noted;
    alignas(32) double payload[16] = {};
};

// The objects outlive what the storage expected, are aligned, and die in reverse order of making;
// a destructor that runs through a base pointer is the one of the object made.
TEST(TreeStorageTest, KeepsObjectsBeyondItsFirstBlockAndDestroysTheLastMadeFirst) {
    Destroyed().clear();
    {
        engine::TreeStorage storage(16);
        std::vector<Noted*> made;
        for (int i = 0; i < 40; ++i) {
            Noted* noted =
                i % 3 == 0 ? storage.Make<Wide>(std::to_string(i)) : storage.Make<Noted>(std::to_string(i));
            made.push_back(noted);
        }
        int* list = storage.MakeArray<int>(5, 7);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(list[i], 7);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(made[i]->name, std::to_string(i));
            if (i % 3 == 0) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % alignof(Wide), 0u);
            }
        }
        storage.Prefetch();
        EXPECT_TRUE(Destroyed().empty());
    }
    ASSERT_EQ(Destroyed().size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Destroyed()[i], std::to_string(39 - i));
}

}  // namespace
