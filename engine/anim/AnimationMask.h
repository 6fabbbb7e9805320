#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

// The body parts a layer animates (an upper-body or arm mask). There is no skeleton in the engine,
// so a mask is the list of part paths the model's clips address; drawing may use it. In bundles a
// mask is a configuration (".json") file.
class AnimationMask {
  public:
    static constexpr AssetType kAssetType = AssetType::Configs;
    static std::shared_ptr<AnimationMask> FromFile(const AssetFile& file);

    AnimationMask(std::string name, std::vector<std::string> parts);

    const std::string& GetName() const { return name_; }
    const std::vector<std::string>& Parts() const { return parts_; }
    bool Contains(const std::string& part) const;

  private:
    std::string name_;
    std::vector<std::string> parts_;
};

using MaskRef = std::shared_ptr<AnimationMask>;

}  // namespace engine
