#pragma once

#include <memory>
#include <string_view>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/TextAsset.h"

namespace engine {

class ObjectTemplate;

// Assets by name from the opened bundles of the current runtime, for engine systems and tools: the
// first opened bundle that holds an asset of that name (ignoring case) and category gives it. Null,
// without a log line, when none does or the file does not make the asked class (the class logs
// that); callers decide what a missing asset means. The game's own lookups go through its manifest.
//
//   auto terms = engine::Assets::LoadText("Terms");                  // Configs by default
//   auto clip = engine::Assets::LoadJson("Run", engine::AssetType::Anims);
//   auto tpl = engine::Assets::Load<engine::ObjectTemplate>("Crate");
class Assets {
  public:
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name, AssetType type = AssetTraits<T>::kDefaultType) {
        auto bundle = FindBundle(name, type);
        return bundle ? bundle->LoadAsset<T>(name, type) : nullptr;
    }
    static std::shared_ptr<TextAsset> LoadText(std::string_view name, AssetType type = AssetType::Configs) {
        return Load<TextAsset>(name, type);
    }
    static std::shared_ptr<JsonAsset> LoadJson(std::string_view name, AssetType type = AssetType::Configs) {
        return Load<JsonAsset>(name, type);
    }

    // The first opened bundle holding that name and category; null when none does.
    static std::shared_ptr<AssetBundle> FindBundle(std::string_view name, AssetType type);
};

}  // namespace engine
