/*
 * Builds surface materials from code or from JSON and keeps their numbers in range. A material
 * file is parsed, given a name if it has none, then checked key by key into a local material that
 * is handed out only when every check has passed. The numbers go in through the same setters that
 * code uses, but content outside the range is refused before a setter could clamp it.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/AssetFile.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Must stay in the order of the Combine enumerators, as a name's index is cast to the mode:
// "Multiply" is found at 2, which is Combine::Multiply.
constexpr std::array<std::string_view, 4> kCombineNames{"Average", "Minimum", "Multiply", "Maximum"};

}  // namespace

PhysicMaterial::PhysicMaterial(std::string name, float dynamicFriction, float staticFriction,
                               float bounciness)
    : name_(std::move(name)) {
    // Going through the setters applies their limits here too: a bounciness of 2 is stored as 1.
    SetDynamicFriction(dynamicFriction);
    SetStaticFriction(staticFriction);
    SetBounciness(bounciness);
}

void PhysicMaterial::SetDynamicFriction(float v) {
    dynamicFriction_ = std::max(0.0f, v);
}

void PhysicMaterial::SetStaticFriction(float v) {
    staticFriction_ = std::max(0.0f, v);
}

void PhysicMaterial::SetBounciness(float v) {
    bounciness_ = std::clamp(v, 0.0f, 1.0f);
}

std::optional<PhysicMaterial> PhysicMaterial::FromJson(const nlohmann::json& json,
                                                       const std::string& source) {
    if (!json.is_object()) {
        Log::Error("Physic material " + source + ": not a JSON object");
        return std::nullopt;
    }
    PhysicMaterial m;
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            Log::Error("Physic material " + source + ": \"name\" is not a text");
            return std::nullopt;
        }
        m.name_ = it->get<std::string>();
    }
    struct Number {
        const char* key;
        void (PhysicMaterial::*set)(float);
        float low;
        float high;
    };
    for (const Number& n : {Number{"dynamicFriction", &PhysicMaterial::SetDynamicFriction, 0.0f, 1e6f},
                            Number{"staticFriction", &PhysicMaterial::SetStaticFriction, 0.0f, 1e6f},
                            Number{"bounciness", &PhysicMaterial::SetBounciness, 0.0f, 1.0f}}) {
        auto it = json.find(n.key);
        if (it == json.end()) continue;
        // The range is tested on the double, before narrowing to float, so a bounciness of 1.5
        // fails the load instead of being clamped to 1.
        if (!it->is_number() || it->get<double>() < n.low || it->get<double>() > n.high) {
            Log::Error("Physic material " + source + ": \"" + n.key + "\" is not a number in range");
            return std::nullopt;
        }
        (m.*n.set)(it->get<float>());
    }
    for (auto [key, field] :
         {std::pair{"frictionCombine", &m.frictionCombine_}, std::pair{"bounceCombine", &m.bounceCombine_}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        const auto* text = it->get_ptr<const std::string*>();
        // A value that is not a string gives a null pointer and takes the same error path as an
        // unknown name.
        const auto found =
            text ? std::find(kCombineNames.begin(), kCombineNames.end(), *text) : kCombineNames.end();
        if (found == kCombineNames.end()) {
            Log::Error("Physic material " + source + ": \"" + key +
                       "\" is not one of Average, Minimum, Multiply, Maximum");
            return std::nullopt;
        }
        *field = static_cast<Combine>(found - kCombineNames.begin());
    }
    return m;
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::FromFile(const AssetFile& file) {
    std::string problem;
    nlohmann::json json = JsonText::Parse(file.bytes, &problem);
    if (json.is_discarded()) {
        Log::Error("Physic material " + file.Where() + ": not valid JSON: " + problem);
        return nullptr;
    }
    // Only an object can take the key; other JSON goes on unchanged so that FromJson reports it.
    if (json.is_object() && !json.contains("name")) json["name"] = file.name;
    auto material = FromJson(json, file.Where());
    return material ? std::make_shared<PhysicMaterial>(std::move(*material)) : nullptr;
}

}  // namespace engine
