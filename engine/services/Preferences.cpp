/*
 * Keeps integer and text values in memory and exchanges them with a JSON file. Accessors go
 * through Get, which opens the default file when the store is closed; setters change memory only,
 * until Save writes the whole set. Closing or reopening drops whatever was not saved.
 */
#include "engine/services/Preferences.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Integers beyond 32 bits are out of range, never cut down to one that fits.
std::optional<int> Int32Of(const nlohmann::json& value) {
    // The unsigned test comes first because the library's is_number_integer also accepts unsigned
    // values; read as signed, 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    // Numbers with a fraction part or exponent end here, even 1.0, which the library holds as a
    // float.
    return std::nullopt;
}

}  // namespace

Preferences::Store& Preferences::Raw() {
    static Store store;
    return store;
}

// Open must use Raw instead: calling Get before the open flag is set would call Open again without
// end.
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
    store.saved.clear();
    // Set before the read and whatever it finds, so a missing or damaged file counts as open and
    // is not read again on each access.
    store.open = true;
    const auto doc =
        Files::ReadRecord(file, "starting with defaults",
                          [](std::string_view text, std::string& problem) -> std::optional<nlohmann::json> {
                              nlohmann::json json = JsonText::Parse(text, &problem);
                              if (json.is_discarded()) return std::nullopt;
                              if (!json.is_object()) {
                                  // Parse sets the problem only for text it cannot read; a valid
                                  // array or number needs its own.
                                  problem = "not a JSON object";
                                  return std::nullopt;
                              }
                              return json;
                          });
    if (!doc) return;
    // Each entry is judged alone, so one bad value does not cost the others. An ignored key is not
    // kept, and is gone from the file after the next Save that writes.
    for (const auto& [key, value] : doc->items()) {
        if (const auto number = Int32Of(value)) {
            store.values[key] = *number;
        } else if (value.is_string()) {
            store.values[key] = value.get<std::string>();
        } else {
            Log::Warning("preferences: key " + key + " is neither a 32-bit integer nor a text; ignored");
        }
    }
}

void Preferences::Close() {
    Store& store = Get();
    store.values.clear();
    store.saved.clear();
    // The next access opens the default file, even if another one had been given to Open.
    store.open = false;
}

bool Preferences::HasKey(const std::string& key) {
    return Get().values.contains(key);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = Get().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // The type has to match, with no conversion: a text "5" under this key gives the default.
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

// Replaces whatever the key held, including a text.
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

// Keys come out sorted, so equal values always give equal text, which makes the comparison with
// the last saved text meaningful. That text is empty after Open, so the first Save writes even
// when nothing changed.
bool Preferences::Save() {
    Store& store = Get();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        // Stores the variant's own type, so an integer is a JSON number and is read back as one.
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
    std::string text = doc.dump(2);
    // Every scene change saves; a durable write of unchanged text would only cost its sync.
    if (!store.saved.empty() && text == store.saved && Files::Exists(store.file)) return true;
    if (!Files::Write(store.file, text)) {
        // A failed write may still have replaced the file, so the remembered text is no longer a
        // reliable match; clearing it makes the next Save write again.
        store.saved.clear();
        return false;
    }
    store.saved = std::move(text);
    return true;
}

}  // namespace engine
