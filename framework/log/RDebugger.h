#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/utils/EnumInfo.h"

namespace Ruvan {

// A levelled logger over the engine's log: "message time module tag", with modules that can be
// blocked. Silent until Init has run.
class RDebugger : public RInstanceMono<RDebugger> {
  public:
    enum class LogLevel : std::int32_t { Normal = 0, Warning = 1, Error = 2 };
    enum class LogModuleEnum : std::int32_t { Ignorable = 0, System = 1, Data = 2, UI = 3, Platform = 4 };

    // Its settings, all set by Init.
    static bool& Switch();
    static std::string& Prefix();
    // Tokens HH, mm, ss, fff (and yyyy, MM, dd); anything else is written as it stands.
    static std::string& DateTimeFormat();
    static LogLevel& LogNormalLevel();
    static LogLevel& LogWarningLevel();
    static LogLevel& LogErrorLevel();
    static std::vector<LogModuleEnum>& ModuleBlocker();

    static void Log(std::string_view message, LogModuleEnum module);
    static void LogWarning(std::string_view message, LogModuleEnum module);
    static void LogError(std::string_view message, LogModuleEnum module);
    static void LogInterval(std::string_view message, LogLevel logLevel, LogModuleEnum module);

    // The local time now in DateTimeFormat.
    static std::string GetDateTime();
    // Switch on, the product tag, the time format, the three levels, and the UI module blocked.
    static void Init();
    // Not one of the game manager's listeners: it acknowledges nothing.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

template <>
struct EnumInfo<RDebugger::LogModuleEnum> {
    using E = RDebugger::LogModuleEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 5> kEntries{{
        {E::Ignorable, "Ignorable"},
        {E::System, "System"},
        {E::Data, "Data"},
        {E::UI, "UI"},
        {E::Platform, "Platform"},
    }};
};

}  // namespace Ruvan
