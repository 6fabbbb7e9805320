#pragma once

#include "engine/core/Math.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/Color.h"

namespace engine {

// Global shader parameters of the current runtime: values by name that every material sees.
// Unset globals read as 0, clear black and the zero vector.
class Shader {
  public:
    static int PropertyToId(std::string_view name) { return ShaderProperty::ToId(name); }

    static void SetGlobalFloat(PropertyKey key, float value);
    static void SetGlobalColor(PropertyKey key, const Color& value);
    static void SetGlobalVector(PropertyKey key, const Vector4& value);
    static float GetGlobalFloat(PropertyKey key);
    static Color GetGlobalColor(PropertyKey key);
    static Vector4 GetGlobalVector(PropertyKey key);
};

}  // namespace engine
