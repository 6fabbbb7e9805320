/*
 * Checks the text formatter and the random numbers. The format tests compare whole texts, also
 * under a German locale; the random ones fix the seed, so their counts repeat from run to run and
 * do not fail by chance.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "engine/services/Format.h"
#include "engine/services/Random.h"

namespace {

TEST(FormatTest, NumberedHoles) {
    EXPECT_EQ(engine::Format("Exception when load {0}, type is {1}", "hero", 20),
              "Exception when load hero, type is 20");
    EXPECT_EQ(engine::Format("{1}{0}{1}", 'a', "b"), "bab");
    // Doubled braces become single ones; a hole without an argument, here {2}, and one that is no
    // number stay as written.
    EXPECT_EQ(engine::Format("{{0}} {2} {x}", 1), "{0} {2} {x}");
    EXPECT_EQ(engine::Format("{0}", 0.5f), "0.5");
    EXPECT_EQ(engine::Format("{0}", true), "True");
}

TEST(FormatTest, IgnoresTheMachineLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // Where this locale is not installed the check still runs, under the locale in force. German
    // would write 1234,5.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    EXPECT_EQ(engine::Format("{0}", 1234.5), "1234.5");
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(engine::Random::Range(0, 1000));
    engine::Random::Seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine::Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, BoundsAndDegenerateRanges) {
    engine::Random::Seed(7);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        // The upper end is left out: -2 to 3 are six values, so 6000 draws give about 1000 each.
        const int r = engine::Random::Range(-2, 4);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 4);
        ++counts[r];
    }
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [value, n] : counts)
        EXPECT_NEAR(n, 1000, 150) << value;
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // Integers with the ends reversed give the first argument; floats are ordered instead, as
    // below.
    EXPECT_EQ(engine::Random::Range(9, 3), 9);
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Random::Range(3.0f, 1.0f);  // reversed: ordered first
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(engine::Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

}  // namespace
