#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/AssetType.h"

namespace engine {

struct AssetFile;

// How two touching surfaces rub and bounce. Colliders carry one by name; the named materials a
// game uses (a frictionless one, a grippy one, ...) are content.
class PhysicMaterial {
  public:
    // How the values of two touching materials combine; the higher of the two modes wins
    // (Maximum over Multiply over Minimum over Average).
    enum class Combine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name, float dynamicFriction = 0.6f, float staticFriction = 0.6f,
                            float bounciness = 0.0f);

    // Reads {"name", "dynamicFriction", "staticFriction", "bounciness", "frictionCombine",
    // "bounceCombine"} (combine modes by name); missing keys keep the defaults. Nothing, with a
    // logged error naming `source`, when a value has the wrong type or is out of range.
    static std::optional<PhysicMaterial> FromJson(const nlohmann::json& json, const std::string& source);

    // As a configuration asset: a ".json" file of that form, named after the file unless it says.
    static constexpr AssetType kAssetType = AssetType::Configs;
    static std::shared_ptr<PhysicMaterial> FromFile(const AssetFile& file);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float GetDynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float v);
    float GetStaticFriction() const { return staticFriction_; }
    void SetStaticFriction(float v);
    float GetBounciness() const { return bounciness_; }
    void SetBounciness(float v);
    Combine GetFrictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(Combine c) { frictionCombine_ = c; }
    Combine GetBounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(Combine c) { bounceCombine_ = c; }

    // The friction and bounciness of a contact between surfaces of materials a and b. Inline: the
    // physics step asks for all three for every touching pair.
    static float CombinedDynamicFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
        return CombineValues(a.dynamicFriction_, b.dynamicFriction_, a.frictionCombine_, b.frictionCombine_);
    }
    static float CombinedStaticFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
        return CombineValues(a.staticFriction_, b.staticFriction_, a.frictionCombine_, b.frictionCombine_);
    }
    static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
        return CombineValues(a.bounciness_, b.bounciness_, a.bounceCombine_, b.bounceCombine_);
    }

  private:
    static float CombineValues(float a, float b, Combine ma, Combine mb) {
        switch (std::max(ma, mb)) {
            case Combine::Minimum:
                return std::min(a, b);
            case Combine::Multiply:
                return a * b;
            case Combine::Maximum:
                return std::max(a, b);
            case Combine::Average:
                break;
        }
        return (a + b) * 0.5f;
    }

    std::string name_ = "Default";
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    Combine frictionCombine_ = Combine::Average;
    Combine bounceCombine_ = Combine::Average;
};

}  // namespace engine
