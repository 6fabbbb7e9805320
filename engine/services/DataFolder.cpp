/*
 * Chooses the folder for written data and creates it when asked for. A path given to Set is used
 * as it is; otherwise the first call to Path works out the default and keeps it, so the
 * application id must be in place by then.
 */
#include "engine/services/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

std::filesystem::path& Current() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

std::filesystem::path DataFolder::Default(const std::string& appId) {
    // A relative XDG_DATA_HOME is passed over, as the result would depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / appId;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / appId;
    return std::filesystem::temp_directory_path() / appId;
}

void DataFolder::Set(const std::filesystem::path& path) {
    Current() = path;
}

const std::filesystem::path& DataFolder::Path() {
    auto& path = Current();
    if (path.empty()) path = Default(Application::Identifier());
    // With an error code, failure to create the folder is logged rather than thrown, and the path
    // is returned regardless.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("cannot create the data folder " + path.string() + ": " + ec.message());
    return path;
}

std::string DataFolder::PathText() {
    std::string text = Path().string();
    // "/data/game//" becomes "/data/game", while the root "/" keeps its only character.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace engine
