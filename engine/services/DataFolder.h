#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps what it writes: $XDG_DATA_HOME/ID, else ~/.local/share/ID, ID being the
// application id (Application::Identifier), unless the command line names a folder.
class DataFolder {
  public:
    static std::filesystem::path Default(const std::string& appId);
    static void Set(const std::filesystem::path& path);
    // Created on first use.
    static const std::filesystem::path& Path();
    // Path() as text with no trailing separator, so "/name" can be appended.
    static std::string PathText();
};

}  // namespace engine
