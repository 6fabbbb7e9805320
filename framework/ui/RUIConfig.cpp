/*
 * Builds the UI configuration from JSON one field at a time, so that a bad value costs only its
 * own field: the default stays and the problem is logged, while an absent field keeps its default
 * silently. FromFile parses the text and hands the result to FromJson; it gives null only when the
 * text is not JSON, whereas JSON that is not an object still yields a configuration of defaults.
 */
#include "framework/ui/RUIConfig.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/services/Format.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace Ruvan {
namespace {

// The eases by name, in the order of engine::Ease.
constexpr std::array<std::string_view, 31> kEaseNames{
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

void Problem(const std::string& where, const char* field) {
    engine::Log::Error(
        engine::Format("{0}: field {1} has the wrong kind of value; its default stays", where, field));
}

// Whole numbers are accepted too, so 1 is read as 1.0, but a number in quotes or a null is
// reported. The range is not checked: a negative time passes through.
void ReadFloat(const nlohmann::json& json, const char* field, float& out, const std::string& where) {
    if (!json.contains(field)) return;
    if (json[field].is_number()) {
        out = json[field].get<float>();
    } else {
        Problem(where, field);
    }
}

// Unlike in ReadFloat, null counts as absent and leaves the ease unset without a log entry.
void ReadEase(const nlohmann::json& json, const char* field, std::optional<engine::Ease>& out,
              const std::string& where) {
    if (!json.contains(field) || json[field].is_null()) return;
    if (json[field].is_string()) {
        const auto name = json[field].get<std::string>();
        for (std::size_t i = 0; i < kEaseNames.size(); ++i) {
            if (kEaseNames[i] == name) {
                // The position in kEaseNames is the enum value, so the two orders must stay equal:
                // "OutQuad" is found at index 5 and becomes the ease of value 5.
                out = static_cast<engine::Ease>(i);
                return;
            }
        }
    }
    // Reached by a value that is not a string and also by an unknown name; the comparison is
    // case-sensitive, so "linear" ends here.
    Problem(where, field);
}

}  // namespace

RUIConfig RUIConfig::FromJson(const nlohmann::json& json, const std::string& where) {
    RUIConfig c;
    if (!json.is_object()) {
        engine::Log::Error(
            engine::Format("{0}: the configuration is not an object; the defaults apply", where));
        return c;
    }
    if (json.contains("isUseMaskCloseUI")) {
        if (json["isUseMaskCloseUI"].is_boolean()) {
            c.isUseMaskCloseUI = json["isUseMaskCloseUI"].get<bool>();
        } else {
            Problem(where, "isUseMaskCloseUI");
        }
    }
    if (json.contains("MaskColor")) {
        const auto& m = json["MaskColor"];
        // The colour is taken whole or not at all: three numbers without an alpha, or one entry of
        // another kind, keep the default for all four.
        if (m.is_array() && m.size() == 4 &&
            std::all_of(m.begin(), m.end(), [](const auto& v) { return v.is_number(); })) {
            c.MaskColor =
                engine::Color(m[0].get<float>(), m[1].get<float>(), m[2].get<float>(), m[3].get<float>());
        } else {
            Problem(where, "MaskColor");
        }
    }
    ReadEase(json, "FadeCurve", c.FadeCurve, where);
    ReadEase(json, "CanvasScaleCurve", c.CanvasScaleCurve, where);
    ReadEase(json, "MaskScaleCurve", c.MaskScaleCurve, where);
    ReadEase(json, "TipMoveCurve", c.TipMoveCurve, where);
    ReadFloat(json, "UIAnimTime", c.UIAnimTime, where);
    ReadFloat(json, "ScaleStartSize", c.ScaleStartSize, where);
    ReadFloat(json, "TipTime", c.TipTime, where);
    ReadFloat(json, "TipMoveDis", c.TipMoveDis, where);
    return c;
}

std::shared_ptr<RUIConfig> RUIConfig::FromFile(const engine::AssetFile& file) {
    std::string problem;
    const nlohmann::json json = engine::JsonText::Parse(file.bytes, &problem);
    if (json.is_discarded()) {
        engine::Log::Error(engine::Format("{0}: the configuration is not JSON: {1}", file.Where(), problem));
        return nullptr;
    }
    return std::make_shared<RUIConfig>(FromJson(json, file.Where()));
}

}  // namespace Ruvan
