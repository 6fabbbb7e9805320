#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

// A file of a bundle parsed as JSON, once. A file that does not parse logs an error naming the file
// and the place, and gives no asset.
class JsonAsset {
  public:
    static constexpr AssetType kAssetType = AssetType::Configs;
    static std::shared_ptr<JsonAsset> FromFile(const AssetFile& file);

    JsonAsset(std::string name, std::string where, nlohmann::json json)
        : name_(std::move(name)), where_(std::move(where)), json_(std::move(json)) {}

    const std::string& GetName() const { return name_; }
    const std::string& GetWhere() const { return where_; }
    const nlohmann::json& GetJson() const { return json_; }

  private:
    std::string name_;
    std::string where_;
    nlohmann::json json_;
};

}  // namespace engine
