#include <gtest/gtest.h>

#include "engine/services/Log.h"

// Tests assert on captured log entries; the console copy would only be noise.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsole(std::getenv("STONETOWER_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
