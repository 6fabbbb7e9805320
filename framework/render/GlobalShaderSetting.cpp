/*
 * Registers the component's values under their field names and, on Awake, copies them into the
 * global shader parameters. Nothing else here sends them, so a field changed later doesn't reach
 * the shaders, and of several such components the last to awake decides the values.
 */
#include "framework/render/GlobalShaderSetting.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Shader.h"

namespace Ruvan {

STONETOWER_COMPONENT(GlobalShaderSetting, c) {
    c.Field("GlobalAmbientColor", &GlobalShaderSetting::GlobalAmbientColor)
        .Field("GlobalAmbientBrightness", &GlobalShaderSetting::GlobalAmbientBrightness)
        .Field("GlobalWindDirection", &GlobalShaderSetting::GlobalWindDirection)
        .Field("GlobalShadowDirection", &GlobalShaderSetting::GlobalShadowDirection)
        .Field("GlobalShadowHeight", &GlobalShaderSetting::GlobalShadowHeight)
        .Field("GlobalShadowAlpha", &GlobalShaderSetting::GlobalShadowAlpha);
}

void GlobalShaderSetting::Awake() {
    using engine::Shader;
    // The names must match the shaders' own letter for letter; the compiler can't detect a
    // misspelling in these strings.
    Shader::SetGlobalColor("_GlobalAmbientColor", GlobalAmbientColor);
    Shader::SetGlobalFloat("_GlobalAmbientBrightness", GlobalAmbientBrightness);
    Shader::SetGlobalVector("_GlobalWindDirection", GlobalWindDirection);
    // Passed as it stands, without being normalised: the default goes out as (-0.3, 0.5, 0, 0).
    Shader::SetGlobalVector("_GlobalShadowDirection", GlobalShadowDirection);
    Shader::SetGlobalFloat("_GlobalShadowHeight", GlobalShadowHeight);
    Shader::SetGlobalFloat("_GlobalShadowAlpha", GlobalShadowAlpha);
}

}  // namespace Ruvan
