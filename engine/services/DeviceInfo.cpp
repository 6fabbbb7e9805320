#include "engine/services/DeviceInfo.h"

#include <charconv>
#include <fstream>
#include <string>

namespace engine {
namespace {

// The number after "key:" in a /proc text file, or 0.
double ProcValue(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string rest = line.substr(colon + 1);
        rest.erase(0, rest.find_first_not_of(" \t"));
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec == std::errc()) return value;
    }
    return 0.0;
}

}  // namespace

int DeviceInfo::SystemMemorySize() {
    return static_cast<int>(ProcValue("/proc/meminfo", "MemTotal") / 1024.0);
}

int DeviceInfo::ProcessorFrequency() {
    // The highest frequency the kernel reports, in kHz; else the current one from cpuinfo.
    std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long khz = 0;
    if (max >> khz && khz > 0) return static_cast<int>(khz / 1000);
    return static_cast<int>(ProcValue("/proc/cpuinfo", "cpu MHz"));
}

}  // namespace engine
