/*
 * Loads materials from JSON and answers reads of their values. FromFile parses the text, then Fill
 * walks the top-level keys and hands groups of numbers to ReadValues, which checks an entry before
 * its lambda declares and sets the property. A failure travels back as false with a text in
 * `error`; FromFile logs it and drops the half-filled material. Values and declarations are
 * separate stores, so a getter looks only at the values and falls back to a default.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

template <typename V>
V Find(const PropertyValues<V>& values, int id, V fallback) {
    // The result is a copy because a later Set may move the stored entries.
    const V* value = values.Find(id);
    return value != nullptr ? *value : fallback;
}

// Reads {"name": [n numbers], ...} into `set`; false, with `error` set, on anything else.
template <int N, typename Set>
bool ReadValues(const nlohmann::json& json, Set set, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        float v[4] = {0, 0, 0, 0};
        // One number may stand bare or in a list: for N = 1, both 0.1 and [0.1] pass. For N = 4
        // only a list of exactly four does.
        const bool single = N == 1 && value.is_number();
        bool ok = single || (value.is_array() && value.size() == N);
        // Skipped for a bare number, which has no elements to index.
        for (std::size_t i = 0; ok && !single && i < N; ++i)
            ok = value[i].is_number();
        if (!ok) {
            error = "\"" + name + "\" needs " +
                    (N == 1 ? std::string("a number") : std::to_string(N) + " numbers");
            return false;
        }
        // Converted only once every element is known to be a number, since get<float> throws on a
        // text or a list.
        for (std::size_t i = 0; i < N; ++i)
            v[i] = single ? value.template get<float>() : value[i].template get<float>();
        set(name, v);
    }
    return true;
}

// Fills the material from its file's JSON; false, with `error` set, when it is not a material.
bool Fill(Material& m, const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        bool ok = true;
        if (key == "shader") {
            ok = value.is_string();
            if (ok) m.SetShader(value.get<std::string>());
            if (!ok) error = "\"shader\" needs a text";
        } else if (key == "floats") {
            ok = ReadValues<1>(
                value,
                [&m](const std::string& p, const float* v) {
                    // SetFloat alone would store the value but leave HasProperty false.
                    m.AddProperty(p);
                    m.SetFloat(p, v[0]);
                },
                error);
        } else if (key == "colors") {
            ok = ReadValues<4>(
                value,
                [&m](const std::string& p, const float* v) {
                    m.AddProperty(p);
                    m.SetColor(p, Color(v[0], v[1], v[2], v[3]));
                },
                error);
        } else if (key == "vectors") {
            ok = ReadValues<4>(
                value,
                [&m](const std::string& p, const float* v) {
                    m.AddProperty(p);
                    m.SetVector(p, Vector4(v[0], v[1], v[2], v[3]));
                },
                error);
        } else if (key == "textureOffsets") {
            ok = ReadValues<2>(
                value,
                [&m](const std::string& p, const float* v) {
                    m.AddProperty(p);
                    m.SetTextureOffset(p, Vector2(v[0], v[1]));
                },
                error);
        } else if (key == "keywords" || key == "properties") {
            ok = value.is_array() &&
                 std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); });
            if (!ok) error = "\"" + key + "\" needs a list of texts";
            // With `ok` false the loop doesn't run, so get<std::string> meets only texts.
            for (std::size_t i = 0; ok && i < value.size(); ++i) {
                const std::string text = value[i].get<std::string>();
                key == "keywords" ? m.EnableKeyword(text) : m.AddProperty(text);
            }
        } else {
            error = "unknown key \"" + key + "\"";
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::FromFile(const AssetFile& file) {
    auto material = std::make_shared<Material>(file.name);
    std::string error;
    const nlohmann::json json = JsonText::Parse(file.bytes, &error);
    if (json.is_discarded()) {
        error = "not valid JSON: " + error;
    } else if (Fill(*material, json, error)) {
        return material;
    }
    Log::Error(file.Where() + ": " + error);
    return nullptr;
}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Instantiate() const {
    // The stores are copied by value, so later changes to either material don't reach the other.
    // An instance of an instance gets a second " (Instance)" in its name.
    auto copy = std::make_shared<Material>(name_ + " (Instance)", shader_);
    copy->declared_ = declared_;
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    copy->vectors_ = vectors_;
    copy->textureOffsets_ = textureOffsets_;
    copy->keywords_ = keywords_;
    copy->instance_ = true;
    return copy;
}

void Material::AddProperty(PropertyKey key) {
    // Keeps the ids sorted and unique, as the binary search in HasProperty needs. With {2, 5, 9},
    // 7 goes in before 9, while 5 is found and not added again.
    const auto it = std::lower_bound(declared_.begin(), declared_.end(), key.Id());
    if (it == declared_.end() || *it != key.Id()) declared_.insert(it, key.Id());
}

int Material::MainColor() {
    // Looked up on the first call and kept, so the colour shorthands don't repeat the name lookup.
    static const int id = ShaderProperty::ToId("_Color");
    return id;
}

float Material::GetFloat(PropertyKey key) const {
    return Find(floats_, key.Id(), 0.0f);
}
Color Material::GetColor(PropertyKey key) const {
    return Find(colors_, key.Id(), kClear);
}
Vector4 Material::GetVector(PropertyKey key) const {
    return Find(vectors_, key.Id(), Vector4(0.0f));
}
Vector2 Material::GetTextureOffset(PropertyKey key) const {
    return Find(textureOffsets_, key.Id(), Vector2(0.0f));
}

}  // namespace engine
