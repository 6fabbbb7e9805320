#include "framework/save/RSaveData.h"

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {

std::string RSaveData::ToJson() const {
    nlohmann::json ints = nlohmann::json::object();
    for (const auto& [key, value] : IntDic)
        ints[RDataKey::Name(key)] = value;
    return nlohmann::json{{"IntDic", ints}}.dump();
}

std::optional<RSaveData> RSaveData::FromJson(std::string_view text, std::string_view source) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto ints = doc.find("IntDic");
    if (ints == doc.end() || !ints->is_object()) return std::nullopt;
    RSaveData data;
    for (const auto& [name, value] : ints->items()) {
        const auto key = RDataKey::FromName(name);
        const auto number = JsonInteger<std::int32_t>(value);
        if (!key || !number) {
            engine::Log::Warning(std::string(source) + ": the entry " + name +
                                 " is not a known key with an integer; skipped");
            continue;
        }
        data.IntDic[*key] = *number;
    }
    return data;
}

RSaveData RSaveData::ReadFile(const std::filesystem::path& path) {
    const auto text = engine::Files::Read(path);
    if (!text) return {};
    if (auto data = FromJson(*text, path.string())) return std::move(*data);
    engine::Log::Error(path.string() + " is damaged; the integer table starts empty");
    engine::Files::SetAside(path);
    return {};
}

bool RSaveData::WriteFile(const std::filesystem::path& path) const {
    return engine::Files::Write(path, ToJson());
}

}  // namespace Ruvan
