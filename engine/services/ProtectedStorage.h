#pragma once

#include <string>

namespace engine {

// One text per key for credentials: kept in "protected.json" of the data folder, readable and
// writable by the owner alone, written only by Save. Values are never logged.
class ProtectedStorage {
  public:
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // False (logged without the values) when the file could not be written.
    static bool Save();
    // A new process's storage: the file is read again on next use (tests).
    static void Close();
};

}  // namespace engine
