/*
 * Stores global shader values in the current runtime's local storage, keyed by property id, so
 * each runtime has its own set. Setters overwrite the entry, and getters fall back to a default
 * when the id was never set. Floats, colours and vectors live in separate maps, so one id can hold
 * a value of each kind.
 */
#include "engine/render/Shader.h"

#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct ShaderGlobals {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Color> colors;
    std::unordered_map<int, Vector4> vectors;
};

ShaderGlobals& Globals() {
    return Runtime::Current().Local<ShaderGlobals>();
}

// Uses find rather than operator[], so reading an unset id does not insert it.
template <typename Map, typename V>
V Find(const Map& map, int id, V fallback) {
    const auto it = map.find(id);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

void Shader::SetGlobalFloat(PropertyKey key, float value) {
    Globals().floats[key.Id()] = value;
}
void Shader::SetGlobalColor(PropertyKey key, const Color& value) {
    Globals().colors[key.Id()] = value;
}
void Shader::SetGlobalVector(PropertyKey key, const Vector4& value) {
    Globals().vectors[key.Id()] = value;
}
float Shader::GetGlobalFloat(PropertyKey key) {
    return Find(Globals().floats, key.Id(), 0.0f);
}
Color Shader::GetGlobalColor(PropertyKey key) {
    return Find(Globals().colors, key.Id(), kClear);
}
Vector4 Shader::GetGlobalVector(PropertyKey key) {
    return Find(Globals().vectors, key.Id(), Vector4(0.0f));
}

}  // namespace engine
