/*
 * Checks when the logger writes, which levels it uses and how a line is put together. The logger
 * starts off and is switched on by Init or by entering the AssetsLoading phase, and the captured
 * entries in log_ show what got through. The UI module stays silent even then.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "framework/log/RDebugger.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

using Module = RDebugger::LogModuleEnum;

// "HH:mm:ss.fff"
bool IsClockTime(const std::string& t) {
    // The length is tested first, so the fixed indices below stay in range.
    if (t.size() != 12 || t[2] != ':' || t[5] != ':' || t[8] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

class RDebuggerTest : public testing_support::FrameworkFixture {};

TEST_F(RDebuggerTest, SilentUntilInit) {
    RDebugger::Log("early", Module::System);
    RDebugger::LogError("early", Module::System);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(RDebuggerTest, ALineCarriesMessageTimeModuleAndTagAtItsLevel) {
    RDebugger::GameStatusChangeHandler(GameStatusEnum::AssetsLoading, ActionStatusEnum::Enter);
    RDebugger::Log("x", Module::System);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].level, engine::LogLevel::Info);
    const std::string& line = log_.Entries()[0].text;
    // The time differs from run to run, so the template gives only the length: 2 + 12 + 20 = 34
    // characters, checked piece by piece below.
    ASSERT_EQ(line.size(), std::string("x HH:mm:ss.fff System [stonetower]").size()) << line;
    EXPECT_EQ(line.substr(0, 2), "x ");
    EXPECT_TRUE(IsClockTime(line.substr(2, 12))) << line;
    EXPECT_EQ(line.substr(14), " System [stonetower]");

    RDebugger::LogWarning("w", Module::Data);
    RDebugger::LogError("e", Module::Platform);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
}

TEST_F(RDebuggerTest, TheUIModuleIsBlockedAtEveryLevel) {
    // Switched on first, so the silence comes from the module and not from the logger being off.
    RDebugger::Init();
    RDebugger::Log("ui", Module::UI);
    RDebugger::LogWarning("ui", Module::UI);
    RDebugger::LogError("ui", Module::UI);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(RDebuggerTest, OtherPhasesLeaveItOff) {
    // First the right phase with the wrong action, then the right action with the wrong phase:
    // both must match.
    RDebugger::GameStatusChangeHandler(GameStatusEnum::AssetsLoading, ActionStatusEnum::Stay);
    RDebugger::GameStatusChangeHandler(GameStatusEnum::Loading, ActionStatusEnum::Enter);
    EXPECT_FALSE(RDebugger::Switch());
}

}  // namespace
}  // namespace Ruvan
