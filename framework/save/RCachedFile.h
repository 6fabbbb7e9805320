#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/save/RDateTime.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {

// A key-value file held in memory: values of six types (bool, int, long, float, text, date-time)
// under text keys, written as one JSON object. Reads and writes touch only the cache; Sync writes
// the whole cache to the file at once (atomically).
class RCachedFile {
  public:
    RCachedFile() = default;
    explicit RCachedFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Opens the file and reads it into the cache. A missing file gives an empty cache; a damaged one
    // (engine::Files::ReadRecord) is logged, set aside as NAME.bad, and the cache starts empty.
    static RCachedFile Open(const std::filesystem::path& path);
    // A cache built from raw bytes (as Bytes gives them), tied to no file until one is set.
    // Nothing when the bytes are not such a record: a JSON object of single values (no list or
    // object among them). Empty bytes give an empty cache.
    static std::optional<RCachedFile> FromBytes(std::string_view bytes);

    const std::filesystem::path& Path() const { return path_; }
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }

    template <typename T>
    T Load(const std::string& key, const T& defaultValue) const;
    template <typename T>
    void Save(const std::string& key, const T& value);

    bool KeyExists(const std::string& key) const { return values_.contains(key); }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void Clear() { values_ = nlohmann::json::object(); }

    // The cache as the file holds it; empty when there is no key.
    std::string Bytes() const;
    // Writes the whole cache to the file; false (and logged) when that failed.
    bool Sync() const;

  private:
    static std::optional<RCachedFile> Parse(std::string_view bytes, std::string& problem);
    // The stored value for key when it can be read as T; a value of another kind is logged.
    template <typename T>
    std::optional<T> Read(const std::string& key) const;
    static void LogKindMismatch(const std::string& key, std::string_view wanted);

    std::filesystem::path path_;
    nlohmann::json values_ = nlohmann::json::object();
};

template <typename T>
std::optional<T> RCachedFile::Read(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const nlohmann::json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
        LogKindMismatch(key, "a bool");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.get<std::string>();
        LogKindMismatch(key, "a text");
    } else if constexpr (std::is_same_v<T, RDateTime>) {
        if (v.is_string()) {
            if (auto date = RDateTimeText::Parse(v.get<std::string>())) return date;
        }
        LogKindMismatch(key, "a date-time");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_number()) return v.get<T>();
        LogKindMismatch(key, "a number");
    } else {
        static_assert(std::is_integral_v<T>, "unsupported value type");
        if (auto n = JsonInteger<T>(v)) return n;
        LogKindMismatch(key, "an integer in range");
    }
    return std::nullopt;
}

template <typename T>
T RCachedFile::Load(const std::string& key, const T& defaultValue) const {
    return Read<T>(key).value_or(defaultValue);
}

template <typename T>
void RCachedFile::Save(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, RDateTime>) {
        values_[key] = RDateTimeText::Format(value);
    } else {
        values_[key] = value;
    }
}

}  // namespace Ruvan
