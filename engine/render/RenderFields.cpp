/*
 * Turns JSON into the field types that the render components need beyond plain values. Enums are
 * matched against a table of names by ReadNamed, the particle modules are read member by member
 * through a StructReader, and gradients are parsed by hand because their keys are packed number
 * lists. Problems are reported through the FieldReadContext, and the bool result tells the caller
 * whether the value was read. The names in the tables are the ones content uses, so changing one
 * changes what existing files may say.
 */
#include "engine/render/RenderFields.h"

namespace engine {
namespace {

using render_fields::ReadNamed;
using render_fields::StructReader;

// An array of exactly n numbers into out.
bool ReadKey(const nlohmann::json& json, std::size_t n, float* out) {
    // The size is checked before any write, so `out` needs room for just n floats.
    if (!json.is_array() || json.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Numbers before the bad one are already in `out` by now, so a caller must not use it
        // after a false.
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

}  // namespace

// Keys gather in local lists and reach the gradient only at the end, so a failure leaves `value`
// as it was. For example, colorKeys [[1, 0, 0, 0], [0, 0, 1, 1]] with alphaKeys [[1, 0], [0, 1]]
// run from opaque red to clear blue.
bool FieldTraits<Gradient>::Read(const nlohmann::json& json, Gradient& value, FieldReadContext& context) {
    if (!json.is_object()) return context.Fail("expected an object with colorKeys and alphaKeys");
    std::vector<Gradient::ColorKey> colors;
    std::vector<Gradient::AlphaKey> alphas;
    for (const auto& [key, list] : json.items()) {
        // A misspelt key is reported rather than ignored, which would lose its keys unnoticed.
        if (key != "colorKeys" && key != "alphaKeys") return context.Fail("unknown key \"" + key + "\"");
        if (!list.is_array()) return context.Fail(key + ": expected an array");
        for (const auto& item : list) {
            // Four slots fit the longer of the two forms, a colour key.
            float v[4] = {0, 0, 0, 0};
            if (key == "colorKeys") {
                if (!ReadKey(item, 4, v)) return context.Fail("colorKeys: expected [r, g, b, time]");
                // The fourth number is the time, not an alpha; opacity comes from the alpha keys,
                // so the colour is stored opaque.
                colors.push_back({Color(v[0], v[1], v[2], 1.0f), v[3]});
            } else {
                if (!ReadKey(item, 2, v)) return context.Fail("alphaKeys: expected [alpha, time]");
                alphas.push_back({v[0], v[1]});
            }
        }
    }
    // A list absent from the JSON is passed on empty.
    value.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

// A shape added to the enum needs an entry here before content can name it.
bool FieldTraits<MeshShape>::Read(const nlohmann::json& json, MeshShape& value, FieldReadContext& context) {
    return ReadNamed(json, value, context,
                     {{"Cube", MeshShape::Cube},
                      {"Sphere", MeshShape::Sphere},
                      {"Capsule", MeshShape::Capsule},
                      {"Cylinder", MeshShape::Cylinder},
                      {"Quad", MeshShape::Quad},
                      {"Plane", MeshShape::Plane}});
}

bool FieldTraits<LightType>::Read(const nlohmann::json& json, LightType& value, FieldReadContext& context) {
    return ReadNamed(
        json, value, context,
        {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
}

bool FieldTraits<ParticleSystem::MainModule>::Read(const nlohmann::json& json,
                                                   ParticleSystem::MainModule& value,
                                                   FieldReadContext& context) {
    using M = ParticleSystem::MainModule;
    // Built on the first call and reused by later ones. It holds pointers to members, not to an
    // object, so one reader serves every module.
    static const auto reader = StructReader<M>()
                                   .Member("duration", &M::duration)
                                   .Member("loop", &M::loop)
                                   .Member("startLifetime", &M::startLifetime)
                                   .Member("startSpeed", &M::startSpeed)
                                   .Member("startSize", &M::startSize)
                                   .Member("startColor", &M::startColor)
                                   .Member("useUnscaledTime", &M::useUnscaledTime)
                                   .Member("playOnAwake", &M::playOnAwake)
                                   .Member("maxParticles", &M::maxParticles);
    return reader.Read(json, value, context);
}

bool FieldTraits<ParticleSystem::EmissionModule>::Read(const nlohmann::json& json,
                                                       ParticleSystem::EmissionModule& value,
                                                       FieldReadContext& context) {
    using M = ParticleSystem::EmissionModule;
    // The burst count is a whole number of particles per cycle, while the rate is a
    // fraction-friendly float per second.
    static const auto reader = StructReader<M>()
                                   .Member("enabled", &M::enabled)
                                   .Member("rateOverTime", &M::rateOverTime)
                                   .Member("burstCount", &M::burstCount);
    return reader.Read(json, value, context);
}

bool FieldTraits<ParticleSystem::ShapeModule>::Read(const nlohmann::json& json,
                                                    ParticleSystem::ShapeModule& value,
                                                    FieldReadContext& context) {
    using M = ParticleSystem::ShapeModule;
    // The radius is taken as written; Emit treats a negative one as 0.
    static const auto reader = StructReader<M>().Member("enabled", &M::enabled).Member("radius", &M::radius);
    return reader.Read(json, value, context);
}

bool FieldTraits<ParticleSystem::ColorOverLifetimeModule>::Read(
    const nlohmann::json& json, ParticleSystem::ColorOverLifetimeModule& value, FieldReadContext& context) {
    using M = ParticleSystem::ColorOverLifetimeModule;
    // "color" is a Gradient, so it takes the colorKeys and alphaKeys form, not a single colour.
    static const auto reader = StructReader<M>().Member("enabled", &M::enabled).Member("color", &M::color);
    return reader.Read(json, value, context);
}

}  // namespace engine
