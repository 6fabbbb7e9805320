/*
 * Turns the text properties from Analytics into optional typed values. Known drops entries that
 * carry no information, Pixels builds on it to parse sizes, and Current takes one property map and
 * fills the result from it.
 */
#include "engine/services/DevicePresets.h"

#include <charconv>
#include <map>

#include "engine/services/Analytics.h"

namespace engine {
namespace {

// A missing entry, an empty one and the word "unknown" all become nullopt, so callers have one
// case to test.
std::optional<std::string> Known(const std::map<std::string, std::string>& properties, const char* name) {
    const auto found = properties.find(name);
    if (found == properties.end() || found->second.empty() || found->second == "unknown") return std::nullopt;
    return found->second;
}

std::optional<int> Pixels(const std::map<std::string, std::string>& properties, const char* name) {
    const std::optional<std::string> text = Known(properties, name);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a positive integer: "1080" gives 1080, but "1080px" leaves characters
    // over and is refused. "0", which Analytics reports until a screen size is set, also gives
    // nothing.
    if (error != std::errc() || end != text->data() + text->size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

DevicePresets DevicePresets::Current() {
    const std::map<std::string, std::string> properties = Analytics::DeviceProperties();
    DevicePresets presets;
    presets.carrier = Known(properties, "#carrier");
    presets.deviceId = Known(properties, "#device_id");
    // uname's machine is the processor's architecture, not a model: a desktop has none to give.
    presets.manufacturer = Known(properties, "#manufacturer");
    // deviceModel is not assigned, so it stays nullopt.
    presets.networkType = Known(properties, "#network_type");
    presets.os = Known(properties, "#os");
    presets.osVersion = Known(properties, "#os_version");
    presets.screenHeight = Pixels(properties, "#screen_height");
    presets.screenWidth = Pixels(properties, "#screen_width");
    return presets;
}

}  // namespace engine
