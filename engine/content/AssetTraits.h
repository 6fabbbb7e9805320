#pragma once

#include <memory>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

class AssetBundle;
class SceneObject;

// How an asset class is made from a file of a bundle. An asset class T declares
//   static constexpr AssetType kAssetType = ...;                    (its usual category)
//   static std::shared_ptr<T> FromFile(const AssetFile& file);      (null, with a logged error,
//                                                                     when the file is wrong)
// and every lookup (AssetBundle::LoadAsset, Assets::Load, template fields) can then load it. A
// class whose files need more than that specialises AssetTraits instead.
template <typename T>
struct AssetTraits {
    static constexpr AssetType kDefaultType = T::kAssetType;
    static std::shared_ptr<T> Load(AssetBundle& /*bundle*/, const AssetFile& file) {
        return T::FromFile(file);
    }
};

// A template's prototype object (see ObjectTemplate): the bundle's one copy of the template, which
// the pointer keeps alive.
template <>
struct AssetTraits<SceneObject> {
    static constexpr AssetType kDefaultType = AssetType::Prefabs;
    static std::shared_ptr<SceneObject> Load(AssetBundle& bundle, const AssetFile& file);
};

}  // namespace engine
