#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

// The whole text (or bytes) of any file of a bundle: tables, scripts, terms, raw data.
class TextAsset {
  public:
    static constexpr AssetType kAssetType = AssetType::Configs;
    static std::shared_ptr<TextAsset> FromFile(const AssetFile& file);

    TextAsset(std::string name, std::string where, std::string text)
        : name_(std::move(name)), where_(std::move(where)), text_(std::move(text)) {}

    const std::string& GetName() const { return name_; }
    // "bundle/path" of the file, for messages.
    const std::string& GetWhere() const { return where_; }
    const std::string& GetText() const { return text_; }

  private:
    std::string name_;
    std::string where_;
    std::string text_;
};

}  // namespace engine
