#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Color.h"

namespace Ruvan {

// The screens' animation timing and the pop-up mask colour: the configuration asset "RUIConfig".
// An ease that is not set leaves the tweening library's default. A configuration asset (JSON).
struct RUIConfig {
    static constexpr engine::AssetType kAssetType = engine::AssetType::Configs;

    bool isUseMaskCloseUI = true;
    engine::Color MaskColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::optional<engine::Ease> FadeCurve;
    std::optional<engine::Ease> CanvasScaleCurve;
    std::optional<engine::Ease> MaskScaleCurve;
    std::optional<engine::Ease> TipMoveCurve;
    float UIAnimTime = 0.2f;
    float ScaleStartSize = 0.7f;
    float TipTime = 2.0f;
    float TipMoveDis = 50.0f;

    // The fields the asset sets over the defaults; a field of the wrong kind is logged (naming
    // `where`) and keeps its default.
    static RUIConfig FromJson(const nlohmann::json& json, const std::string& where);
    // Null, with a logged error naming the file, when the file is not JSON.
    static std::shared_ptr<RUIConfig> FromFile(const engine::AssetFile& file);
};

}  // namespace Ruvan
