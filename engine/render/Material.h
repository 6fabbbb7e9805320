#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/PropertyValues.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/Color.h"

namespace engine {

// A named shader with its property values (floats, colours, vectors, texture offsets) and enabled
// keywords. Materials from content are shared by every renderer that shows them; a renderer that
// changes its material works on its own instance (Renderer::GetMaterial). HasProperty answers
// from the properties its shader declares; values of undeclared properties are kept but unused.
//
// In content a material is a ".mat.json" file:
//   {"shader": "Lit", "floats": {"_ShadowHeight": 0.1}, "colors": {"_Color": [1, 1, 1, 1]},
//    "vectors": {"_ShadowDirection": [-0.3, 0.5, 0, 0]}, "textureOffsets": {"_MainTex": [0, 0]},
//    "keywords": ["_EMISSION"], "properties": ["_Extra"]}
// Every property it gives a value, and every one in "properties", is a property of its shader.
class Material : public Object {
  public:
    static constexpr AssetType kAssetType = AssetType::Materials;
    // Null, with the problem logged as an error naming the file, when the file is not a material.
    static std::shared_ptr<Material> FromFile(const AssetFile& file);

    explicit Material(std::string name = {}, std::string shader = {});

    // A copy with the same shader, properties, values and keywords, named "NAME (Instance)".
    std::shared_ptr<Material> Instantiate() const;
    bool IsInstance() const { return instance_; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetShader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // Declares a property of the shader.
    void AddProperty(PropertyKey key);
    bool HasProperty(PropertyKey key) const {
        return std::binary_search(declared_.begin(), declared_.end(), key.Id());
    }

    // Unset values read as 0, clear black, the zero vector and a zero offset.
    float GetFloat(PropertyKey key) const;
    void SetFloat(PropertyKey key, float value) { floats_.Set(key.Id(), value); }
    Color GetColor(PropertyKey key) const;
    void SetColor(PropertyKey key, const Color& value) { colors_.Set(key.Id(), value); }
    Vector4 GetVector(PropertyKey key) const;
    void SetVector(PropertyKey key, const Vector4& value) { vectors_.Set(key.Id(), value); }
    Vector2 GetTextureOffset(PropertyKey key) const;
    void SetTextureOffset(PropertyKey key, const Vector2& offset) { textureOffsets_.Set(key.Id(), offset); }

    // The main colour, "_Color".
    Color GetColor() const { return GetColor(MainColor()); }
    void SetColor(const Color& value) { SetColor(MainColor(), value); }
    static int MainColor();

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

    // Everything set, in order of property id, for the back-end and tests.
    const PropertyValues<float>& Floats() const { return floats_; }
    const PropertyValues<Color>& Colors() const { return colors_; }
    const PropertyValues<Vector4>& Vectors() const { return vectors_; }
    const PropertyValues<Vector2>& TextureOffsets() const { return textureOffsets_; }
    const std::set<std::string>& Keywords() const { return keywords_; }

  private:
    std::string name_;
    std::string shader_;
    std::vector<int> declared_;  // sorted
    PropertyValues<float> floats_;
    PropertyValues<Color> colors_;
    PropertyValues<Vector4> vectors_;
    PropertyValues<Vector2> textureOffsets_;
    std::set<std::string> keywords_;
    bool instance_ = false;
};

}  // namespace engine
