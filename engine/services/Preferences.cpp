#include "engine/services/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

Preferences::Store& Preferences::Raw() {
    static Store store;
    return store;
}

Preferences::Store& Preferences::Get() {
    Store& store = Raw();
    if (!store.open) Open();
    return store;
}

void Preferences::Open() {
    Open(DataFolder::Path() / kFileName);
}

void Preferences::Open(const std::filesystem::path& file) {
    Store& store = Raw();
    store.file = file;
    store.values.clear();
    store.open = true;
    const auto text = Files::Read(file);
    if (!text) return;
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("preferences file " + file.string() + " is damaged; starting with defaults");
        Files::SetAside(file);
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            const auto n = value.get<long long>();
            if (n >= INT32_MIN && n <= INT32_MAX) store.values[key] = static_cast<int>(n);
        } else if (value.is_string()) {
            store.values[key] = value.get<std::string>();
        } else {
            Log::Warning("preferences: key " + key + " has a value of an unknown kind; ignored");
        }
    }
}

void Preferences::Close() {
    Store& store = Get();
    store.values.clear();
    store.open = false;
}

bool Preferences::HasKey(const std::string& key) {
    return Get().values.contains(key);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = Get().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Get().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Get().values[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Get().values[key] = value;
}
void Preferences::DeleteKey(const std::string& key) {
    Get().values.erase(key);
}
void Preferences::DeleteAll() {
    Get().values.clear();
}

bool Preferences::Save() {
    Store& store = Get();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
    return Files::Write(store.file, doc.dump(2));
}

}  // namespace engine
