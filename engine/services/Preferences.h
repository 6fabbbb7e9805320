#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The player's preferences: integer and text values by key, kept in one JSON file in the data
// folder and written only by an explicit Save (and at application quit). A Save that would write
// the very text this process last wrote, to a file still there, writes nothing.
class Preferences {
  public:
    static constexpr const char* kFileName = "preferences.json";

    // Opens the file in the data folder (or the given file). A file that does not parse is logged,
    // set aside as NAME.bad, and the preferences start empty.
    static void Open();
    static void Open(const std::filesystem::path& file);
    static void Close();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

  private:
    using Value = std::variant<int, std::string>;
    struct Store {
        std::filesystem::path file;
        std::map<std::string, Value> values;
        // The text the last successful Save wrote; empty when none since Open.
        std::string saved;
        bool open = false;
    };
    static Store& Raw();
    // Opens the default file on first use.
    static Store& Get();
};

}  // namespace engine
