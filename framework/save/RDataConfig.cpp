/*
 * Builds a save-store configuration from JSON text. FromJson hands each map of the document to
 * ReadValues or ReadTimers, which fill the new config in place through ReadField and the strict
 * Read. A mismatch throws BadConfig with the dotted path of the culprit, and FromJson catches it,
 * so the caller gets a completely read config or null. Fields left out keep the defaults of their
 * C++ types.
 */
#include "framework/save/RDataConfig.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/services/JsonText.h"
#include "engine/services/Log.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {
namespace {

using nlohmann::json;

// Thrown inside the reader only; FromJson turns it into the logged error.
struct BadConfig : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// T picks the one JSON kind that is accepted, and nothing is converted: the text "5" is no
// integer, nor is 1.5, and 3000000000 does not fit an int32. A float does take a whole number.
// Text that is no valid date falls through to the same throw.
template <typename T>
T Read(const json& value, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, RDateTime>) {
        if (value.is_string()) {
            if (auto date = RDateTimeText::Parse(value.get<std::string>())) return *date;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_number()) return value.get<T>();
    } else {
        if (auto n = JsonInteger<T>(value)) return *n;
    }
    throw BadConfig(where + " has a value of the wrong kind");
}

// An absent field leaves out untouched, so whatever the caller put there is the default. An
// explicit null is not absent: it is found, and Read refuses it.
template <typename T>
void ReadField(const json& object, const char* name, T& out, const std::string& where) {
    if (const auto it = object.find(name); it != object.end()) out = Read<T>(*it, where + "." + name);
}

// FromName also takes decimal numbers, so "7" is a known key although it has no name.
DataKeyEnum ReadKey(const std::string& name, const std::string& where) {
    const auto key = RDataKey::FromName(name);
    if (!key) throw BadConfig(where + " names the unknown key " + name);
    return *key;
}

// Each entry of one map of values: its own key field, default and change notice, bounds for numbers.
template <typename Data>
void ReadValues(const json& doc, const char* mapName, std::map<DataKeyEnum, Data>& out) {
    const auto it = doc.find(mapName);
    if (it == doc.end()) return;
    if (!it->is_object()) throw BadConfig(std::string(mapName) + " is not a map");
    for (const auto& [name, entry] : it->items()) {
        const std::string where = std::string(mapName) + "." + name;
        if (!entry.is_object()) throw BadConfig(where + " is not a record");
        // Two spellings of one key, such as "None" and "-1", reach the same entry; the one read
        // later overwrites only the fields it carries.
        Data& data = out.try_emplace(ReadKey(name, where)).first->second;
        // The name in the map only files the entry. The key it is saved under is this field, which
        // is None in a new entry until the record gives another.
        std::string keyName = RDataKey::Name(data.key);
        ReadField(entry, "key", keyName, where);
        data.key = ReadKey(keyName, where + ".key");
        ReadField(entry, "defaultValue", data.defaultValue, where);
        ReadField(entry, "currValue", data.currValue, where);
        ReadField(entry, "boardcastChange", data.boardcastChange, where);
        // Only the number types have bounds; for the others this block is not compiled. Bounds
        // left out stay at 0 and the largest value of the type.
        if constexpr (requires { data.minValue; }) {
            ReadField(entry, "minValue", data.minValue, where);
            ReadField(entry, "maxValue", data.maxValue, where);
        }
    }
}

void ReadTimers(const json& doc, std::map<DataKeyEnum, RDataTimer>& out) {
    const auto it = doc.find("dataTimerDic");
    if (it == doc.end()) return;
    if (!it->is_object()) throw BadConfig("dataTimerDic is not a map");
    for (const auto& [name, entry] : it->items()) {
        const std::string where = "dataTimerDic." + name;
        if (!entry.is_object()) throw BadConfig(where + " is not a record");
        // Built inside the map, because an RDataTimer can be neither copied nor moved.
        RDataTimer& timer = out.try_emplace(ReadKey(name, where)).first->second;
        std::int32_t type = 0, returnType = 0;
        ReadField(entry, "timerType", type, where);
        ReadField(entry, "refreshReturnType", returnType, where);
        // Checked before the casts, which would let through a number that neither enum names.
        if (type < 0 || type > 1 || returnType < 0 || returnType > 1)
            throw BadConfig(where + " has an unknown type");
        timer.timerType = static_cast<RDataTimer::RDataTimerEnum>(type);
        timer.refreshReturnType = static_cast<RDataTimer::RefreshReturnEnum>(returnType);
        ReadField(entry, "refreshInterval", timer.refreshInterval, where);
        ReadField(entry, "executeInterval", timer.executeInterval, where);
        // Without a list the timer has no times, and a daily timer then does nothing at its
        // checks.
        if (const auto list = entry.find("executeTimeList"); list != entry.end()) {
            if (!list->is_array()) throw BadConfig(where + ".executeTimeList is not a list");
            for (const json& time : *list) {
                if (!time.is_object())
                    throw BadConfig(where + ".executeTimeList holds a value that is not a time");
                RDataTimer::RTimeData data;
                ReadField(time, "day", data.day, where);
                ReadField(time, "hours", data.hours, where);
                ReadField(time, "minutes", data.minutes, where);
                timer.executeTimeList.push_back(data);
            }
        }
    }
}

}  // namespace

std::shared_ptr<RDataConfig> RDataConfig::FromJson(std::string_view text, const std::string& source) {
    const json doc = engine::JsonText::Parse(text);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(source + " is not a save-store configuration");
        return nullptr;
    }
    auto config = std::make_shared<RDataConfig>();
    try {
        ReadValues(doc, "boolDataDic", config->boolDataDic);
        ReadValues(doc, "dateTimeDataDic", config->dateTimeDataDic);
        ReadValues(doc, "floatDataDic", config->floatDataDic);
        ReadValues(doc, "intDataDic", config->intDataDic);
        ReadValues(doc, "longDataDic", config->longDataDic);
        ReadValues(doc, "stringDataDic", config->stringDataDic);
        ReadTimers(doc, config->dataTimerDic);
    } catch (const BadConfig& bad) {
        // The partly filled config is dropped on return. The message reads like "source:
        // intDataDic.None.maxValue has a value of the wrong kind".
        engine::Log::Error(source + ": " + bad.what());
        return nullptr;
    }
    return config;
}

}  // namespace Ruvan
