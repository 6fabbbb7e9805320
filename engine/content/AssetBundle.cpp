/*
 * Indexes a bundle's files by category and lower-case name, and keeps the records that LoadAsset
 * works with. A load goes through FindFile, BeginLoad and EndLoad in that order, so a key is in
 * loading_ while its asset is being made. Those keys point into files_, which must therefore not
 * change after construction.
 */
#include "engine/content/AssetBundle.h"

#include "engine/content/AssetName.h"
#include "engine/services/Log.h"

namespace engine {

AssetBundle::AssetBundle(std::string name, std::vector<AssetFile> files)
    : name_(std::move(name)), files_(std::move(files)) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const AssetFile& file = files_[i];
        // emplace leaves an existing entry alone, so the later file stays in files_ but FindFile
        // does not reach it.
        auto [it, added] = index_.emplace(std::make_pair(file.type, AssetName::Lower(file.name)), i);
        if (!added) {
            Log::Error("Bundle " + name_ + ": " + file.path + " has the same name as " +
                       files_[it->second].path + " (" + std::string(AssetTypeName(file.type)) +
                       "); it is left out");
        }
    }
}

std::vector<AssetType> AssetBundle::Types() const {
    std::vector<AssetType> types;
    // Keys sort by category first, so equal categories are neighbours and comparing with the last
    // one added removes repeats.
    for (const auto& [key, index] : index_)
        if (types.empty() || types.back() != key.first) types.push_back(key.first);
    return types;
}

const AssetFile* AssetBundle::FindFile(std::string_view assetName, AssetType type) const {
    if (type == AssetType::Particles) type = AssetType::Prefabs;
    const auto it = index_.find(std::make_pair(type, AssetName::Lower(assetName)));
    return it == index_.end() ? nullptr : &files_[it->second];
}

bool AssetBundle::BeginLoad(const Key& key) {
    if (!loading_.insert(key).second) {
        Log::Error("Bundle " + name_ + ": " + key.second->path + " refers to itself while it loads");
        return false;
    }
    return true;
}

void AssetBundle::LoadThrew(const AssetFile& file, const char* what) const {
    Log::Error(file.Where() + ": cannot be loaded: " + what);
}

void AssetBundle::EndLoad(const Key& key, std::shared_ptr<void> asset) {
    loading_.erase(key);
    // A null asset is stored too, so a later LoadAsset returns null without trying the file again.
    loaded_[key] = std::move(asset);
}

}  // namespace engine
