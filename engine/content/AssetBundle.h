#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetTraits.h"
#include "engine/content/AssetType.h"

namespace engine {

// An opened asset bundle: the files of one bundle folder, held in memory, and the assets loaded
// from them. Assets are found by name (ignoring case) and category; each asset is loaded once per
// class and shared. Lookups of Particles search the Prefabs, since effects are templates.
class AssetBundle {
  public:
    // Two files of one category and name: the first (in path order) is kept, the second logged.
    AssetBundle(std::string name, std::vector<AssetFile> files);
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& GetName() const { return name_; }
    const std::vector<AssetFile>& Files() const { return files_; }
    // The categories that at least one file has, in ascending order.
    std::vector<AssetType> Types() const;

    const AssetFile* FindFile(std::string_view assetName, AssetType type) const;
    bool Contains(std::string_view assetName, AssetType type) const {
        return FindFile(assetName, type) != nullptr;
    }

    // The asset of that name and category as class T; null when the bundle has no such file or the
    // file does not make a T (which the class logs, once).
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName, AssetType type = AssetTraits<T>::kDefaultType) {
        const AssetFile* file = FindFile(assetName, type);
        if (file == nullptr) return nullptr;
        const Key key{std::type_index(typeid(T)), file};
        if (auto it = loaded_.find(key); it != loaded_.end()) return std::static_pointer_cast<T>(it->second);
        if (!BeginLoad(key)) return nullptr;
        std::shared_ptr<T> asset;
        try {
            asset = AssetTraits<T>::Load(*this, *file);
        } catch (const std::exception& e) {
            LoadThrew(*file, e.what());
        }
        EndLoad(key, asset);
        return asset;
    }

  private:
    using Key = std::pair<std::type_index, const AssetFile*>;
    // False (and logged) when the same asset is being loaded already: it refers to itself.
    bool BeginLoad(const Key& key);
    void EndLoad(const Key& key, std::shared_ptr<void> asset);
    void LoadThrew(const AssetFile& file, const char* what) const;

    std::string name_;
    std::vector<AssetFile> files_;
    std::map<std::pair<AssetType, std::string>, std::size_t> index_;  // (category, lower-case name)
    std::map<Key, std::shared_ptr<void>> loaded_;                     // failures are kept as null
    std::set<Key> loading_;
};

}  // namespace engine
