/*
 * Turns the integer table into JSON text and back, and moves that text to and from disk. ReadFile
 * gives FromJson to the file service as its parser, so text that FromJson rejects is reported
 * there with a short problem description; WriteFile passes on what ToJson builds.
 */
#include "framework/save/RSaveData.h"

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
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
    const nlohmann::json doc = engine::JsonText::Parse(text);
    // Rejects text that did not parse as well as a root such as [1,2], so the lookup below works
    // on an object.
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto ints = doc.find("IntDic");
    if (ints == doc.end() || !ints->is_object()) return std::nullopt;
    RSaveData data;
    for (const auto& [name, value] : ints->items()) {
        const auto key = RDataKey::FromName(name);
        const auto number = JsonInteger<std::int32_t>(value);
        // A bad entry costs only itself; the entries around it are still loaded.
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
    auto data = engine::Files::ReadRecord(path, "the integer table starts empty",
                                          [&path](std::string_view text, std::string& problem) {
                                              auto record = FromJson(text, path.string());
                                              if (!record) problem = "not {\"IntDic\": {KEY: integer}}";
                                              return record;
                                          });
    // No record, whatever the reason, becomes an empty table, so the caller needs no check.
    return data ? std::move(*data) : RSaveData{};
}

bool RSaveData::WriteFile(const std::filesystem::path& path) const {
    return engine::Files::Write(path, ToJson());
}

}  // namespace Ruvan
