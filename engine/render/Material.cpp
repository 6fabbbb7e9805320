#include "engine/render/Material.h"

#include <utility>

namespace engine {
namespace {

template <typename Map, typename V>
V Find(const Map& map, int id, V fallback) {
    const auto it = map.find(id);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Instantiate() const {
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

int Material::MainColor() {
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
