/*
 * Folds names for lookup and tells why a name may not be used in a path, with IsSafe resting on
 * Problem so the two cannot disagree.
 */
#include "engine/content/AssetName.h"

namespace engine {

std::string AssetName::Lower(std::string_view name) {
    std::string out(name);
    // The bytes of a multi-byte UTF-8 character lie outside A to Z, so they pass through unchanged
    // whatever the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool AssetName::IsSafe(std::string_view name) {
    return Problem(name).empty();
}

std::string AssetName::Problem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == ".") return "the name \".\" is the folder itself";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (name.front() == '/' || name.front() == '~')
        return "the name \"" + std::string(name) + "\" is absolute";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name \"" + std::string(name) + "\" holds a path separator";
    // A double dot is refused even inside a name, as in "a..b".
    if (name.find("..") != std::string_view::npos)
        return "the name \"" + std::string(name) + "\" holds \"..\"";
    return {};
}

}  // namespace engine
