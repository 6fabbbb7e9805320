/*
 * Keeps a map of texts in memory, filled from its file on first use and written back whole by
 * Save. Access goes through Loaded, apart from Close, which resets the state directly.
 */
#include "engine/services/ProtectedStorage.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/JsonText.h"

namespace engine {
namespace {

constexpr const char* kFileName = "protected.json";

struct Store {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

Store& S() {
    static Store store;
    return store;
}

// All or nothing: a single value that is not a text refuses the whole file. No problem is set for
// that or for a non-object, so ReadRecord supplies its general wording.
std::optional<std::map<std::string, std::string>> ParseValues(std::string_view text, std::string& problem) {
    const nlohmann::json parsed = JsonText::Parse(text, &problem);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) return std::nullopt;
        values[key] = value.get<std::string>();
    }
    return values;
}

Store& Loaded() {
    Store& store = S();
    if (store.loaded) return store;
    // Set before reading, so a missing or damaged file is tried once and the map then simply
    // starts empty.
    store.loaded = true;
    if (auto values =
            Files::ReadRecord(DataFolder::Path() / kFileName, "starting with no stored values", ParseValues))
        store.values = std::move(*values);
    return store;
}

}  // namespace

// An absent key and a stored empty text both give an empty string; HasKey tells them apart.
std::string ProtectedStorage::GetString(const std::string& key) {
    const Store& store = Loaded();
    const auto found = store.values.find(key);
    return found == store.values.end() ? std::string() : found->second;
}

void ProtectedStorage::SetString(const std::string& key, const std::string& value) {
    Loaded().values[key] = value;
}

bool ProtectedStorage::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}

void ProtectedStorage::DeleteKey(const std::string& key) {
    Loaded().values.erase(key);
}

bool ProtectedStorage::Save() {
    nlohmann::json json = nlohmann::json::object();
    // Going through Loaded brings in the file's existing keys first, so a Save before any other
    // access does not wipe them.
    for (const auto& [key, value] : Loaded().values)
        json[key] = value;
    return Files::WritePrivate(DataFolder::Path() / kFileName, json.dump());
}

// Changes not yet saved are lost.
void ProtectedStorage::Close() {
    S() = Store{};
}

}  // namespace engine
