/*
 * Passes argument lists straight to the command line parser and checks which it accepts, that a
 * refusal comes with a message, and that accepted values arrive in the result.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The arguments exclude the program's name, so an empty list means a start without options, which
// is valid.
struct LineCase {
    std::vector<std::string> args;
    bool ok;
};

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, AcceptsOrRefuses) {
    std::string error;
    const auto line = app::CommandLine::Parse(GetParam().args, error);
    EXPECT_EQ(line.has_value(), GetParam().ok) << error;
    if (!GetParam().ok) {
        EXPECT_FALSE(error.empty());
    }
}

// Most refused lists break a single rule, such as an unknown option, a missing value or an empty
// path. "nan" needs its own case: standard number parsing accepts it, and every ordering
// comparison with it is false, so a plain test for values below zero would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(LineCase{{}, true}, LineCase{{"--headless", "--frames", "60"}, true},
                    LineCase{{"--seconds", "2.5", "--seed", "99", "--data-dir", "/tmp/x"}, true},
                    LineCase{{"--help"}, true}, LineCase{{"--bogus"}, false}, LineCase{{"--frames"}, false},
                    LineCase{{"--frames", "0"}, false}, LineCase{{"--frames", "ten"}, false},
                    LineCase{{"--seconds", "-1"}, false}, LineCase{{"--seconds", "nan"}, false},
                    LineCase{{"--seed", "-3"}, false}, LineCase{{"--data-dir", ""}, false},
                    LineCase{{"--content-dir", "/tmp/c"}, true}, LineCase{{"--content-dir", ""}, false}));

TEST(CommandLineValues, AreRead) {
    std::string error;
    const auto line = app::CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7"}, error);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 120);
    EXPECT_EQ(line->seed.value(), 7u);
}

}  // namespace
