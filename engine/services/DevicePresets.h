#pragma once

#include <optional>
#include <string>

namespace engine {

// The preset device properties of the analytics service, as a caller that sends them needs them:
// each value the platform can give, nothing where it cannot (a desktop has no carrier).
struct DevicePresets {
    std::optional<std::string> carrier;
    std::optional<std::string> deviceId;
    std::optional<std::string> deviceModel;
    std::optional<std::string> manufacturer;
    std::optional<std::string> networkType;
    std::optional<std::string> os;
    std::optional<std::string> osVersion;
    std::optional<int> screenHeight;
    std::optional<int> screenWidth;

    static DevicePresets Current();
};

}  // namespace engine
