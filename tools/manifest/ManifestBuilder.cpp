/*
 * Turns the folders under bundles into an asset manifest by replaying them into the asset
 * manager's own manifest, which is shared state: it is cleared first, filled file by file,
 * finished, and then handed back as a separate object. Errors are gathered along the way instead
 * of stopping at the first, so one run shows as many as it can. A single error is enough for the
 * caller to get no manifest.
 */
#include "tools/manifest/ManifestBuilder.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetName.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/ContentFolder.h"
#include "framework/assets/RAssetManager.h"

namespace tools {
namespace {

std::vector<std::string> BundleFolders(std::vector<std::string>& errors) {
    std::vector<std::string> names;
    const std::filesystem::path root = engine::ContentFolder::Path() / "bundles";
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the code is turned into a message after it.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.front() == '.') continue;
        if (name != engine::AssetName::Lower(name)) {
            errors.push_back("bundle folder \"" + name + "\" must be lower case");
            continue;
        }
        names.push_back(name);
    }
    if (ec) errors.push_back("cannot list " + root.string() + ": " + ec.message());
    // The order in which a directory is listed is unspecified. Sorting makes the same folders give
    // the same manifest on every machine, which the comparison of texts in check mode relies on.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<Ruvan::RAssetManifest> ManifestBuilder::Build(std::vector<std::string>& errors) {
    using Ruvan::RAssetManager;
    RAssetManager::ClearCfg();
    for (const std::string& bundleName : BundleFolders(errors)) {
        std::string error;
        const auto bundle = engine::BundleDownloader::Current().OpenNow(bundleName, &error);
        if (!bundle) {
            errors.push_back(error);
            continue;
        }
        for (const engine::AssetFile& file : bundle->Files()) {
            // The lookup gives one file for a name and type, so comparing addresses lets just that
            // one through.
            if (bundle->FindFile(file.name, file.type) != &file) continue;  // a duplicate the bundle logged
            const std::string name = engine::AssetName::Lower(file.name);
            // This refers to the manifest being filled, so it already holds what earlier bundles
            // recorded. Names are compared in lower case: "Hero" in one bundle and "hero" in a
            // later one clash if their types match, while the same name under two types does not.
            const auto& recorded = RAssetManager::Manifest().objectABDic;
            if (const auto type = recorded.find(file.type); type != recorded.end()) {
                if (const auto other = type->second.find(name); other != type->second.end()) {
                    errors.push_back("bundles " + other->second + " and " + bundleName + " both hold " +
                                     std::string(engine::AssetTypeName(file.type)) + " \"" + name + "\"");
                    continue;
                }
            }
            RAssetManager::RecordObjAB(file.type, bundleName, name);
        }
    }
    RAssetManager::SetCfgFinish();
    // The list is the caller's and is not cleared here, so it must come in empty: an old entry
    // would also make the result nothing.
    if (!errors.empty()) return std::nullopt;
    return RAssetManager::Manifest();
}

std::string ManifestBuilder::Text(const Ruvan::RAssetManifest& manifest) {
    return manifest.ToJson().dump(2) + "\n";
}

}  // namespace tools
