#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's content lives: a folder holding the built-in resources (files at its top, such as
// "manifest.json" and "layers.json") and one folder per asset bundle under "bundles/". The default
// is the content folder of the source tree the program was built from; the command line or a test
// names another one.
class ContentFolder {
  public:
    static std::filesystem::path Default();
    static void Set(const std::filesystem::path& path);
    static const std::filesystem::path& Path();

    // The folder of a bundle; nothing when the name is not a safe name (AssetName::IsSafe).
    static std::optional<std::filesystem::path> BundlePath(std::string_view bundleName);

    // A built-in resource: a file at the top of the content folder, read whole. Nothing when the
    // file name is not safe or the file cannot be read.
    static std::optional<std::string> ReadResource(std::string_view fileName);

    // Names the content's layers from the resource "layers.json" ({"8": "Props", ...}); layers it
    // does not mention keep their names. False (and logged) when the file is there but wrong.
    static bool LoadLayerNames();
    // As LoadLayerNames, from the text of such a file.
    static bool LoadLayerNames(std::string_view text);
};

}  // namespace engine
