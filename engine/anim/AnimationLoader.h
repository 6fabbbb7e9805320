#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationMask.h"

namespace engine {

// Reads clips and masks from their JSON descriptions. A description that is not valid is refused:
// the error, naming the asset and the field, is logged and the result is null.
//
// A clip:  {"length": 0.8, "loop": false,
//           "events": [{"time": 0.35, "operation": "Open"}, {"time": 0.5, "operation": "Knock",
//                       "argument": 2}]}
// "name" may be given; otherwise the clip is named after its asset. An event's argument is an
// integer, a number or a text.
// A mask:  {"parts": ["spine", "spine/chest", "spine/chest/upper_arm.r"]}
// `where`, when given, is the file the description came from; messages add it after the name.
class AnimationLoader {
  public:
    static ClipRef ParseClip(const std::string& assetName, const nlohmann::json& description,
                             const std::string& where = {});
    static ClipRef ParseClipText(const std::string& assetName, std::string_view text,
                                 const std::string& where = {});
    static MaskRef ParseMask(const std::string& assetName, const nlohmann::json& description,
                             const std::string& where = {});
    static MaskRef ParseMaskText(const std::string& assetName, std::string_view text,
                                 const std::string& where = {});
};

}  // namespace engine
