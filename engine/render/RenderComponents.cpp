// The render components as templates name them, with their fields.
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Registers the list the renderers below take over through Base<Renderer>. It uses the shared
// materials, because GetMaterial would give the renderer an instance of its own.
STONETOWER_COMPONENT(Renderer, c) {
    c.Property("materials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials);
}

// Plain public members, so they are bound directly as fields. The shape is written as a name,
// which FieldTraits<MeshShape> turns into the enum value.
STONETOWER_COMPONENT(MeshRenderer, c) {
    c.Base<Renderer>()
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

// Sprite, size and colour go through their getters and setters, so a value from a template takes
// the same path as one set from code.
STONETOWER_COMPONENT(SpriteRenderer, c) {
    c.Base<Renderer>()
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize)
        .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
}

// The points are private, so they are bound through SetPositions, which replaces the whole list;
// the other members are set directly.
STONETOWER_COMPONENT(LineRenderer, c) {
    c.Base<Renderer>()
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Property("positions", &LineRenderer::GetPositions, &LineRenderer::SetPositions);
}

// Four nested structs, each with its own FieldTraits reader. A setting added to one of them is
// registered in that reader, not here.
STONETOWER_COMPONENT(ParticleSystem, c) {
    c.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
}

// Has no Base<Renderer>, so a camera takes no "materials".
STONETOWER_COMPONENT(Camera, c) {
    c.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

// The type is given by name, as listed in FieldTraits<LightType>.
STONETOWER_COMPONENT(Light, c) {
    c.Field("type", &Light::type)
        .Field("range", &Light::range)
        .Field("intensity", &Light::intensity)
        .Field("color", &Light::color)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
