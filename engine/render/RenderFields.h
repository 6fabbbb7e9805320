/*
 * Reads rendering values from JSON, with a FieldTraits specialization for each type and two
 * helpers that do the common work. StructReader holds a table from key to member and hands each
 * item of an object to the FieldTraits of that member's type, so structs can nest. ReadNamed turns
 * a name or a number into an enumerator. Failure travels as a false return with the message in the
 * FieldReadContext, and both helpers leave the target value as it was when they fail.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/render/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace render_fields {

// Reads a JSON object into a plain struct, key by key; keys it does not name keep their values and
// an unknown key refuses the whole object.
template <typename S>
class StructReader {
  public:
    // Adds one key to the table and returns the reader so that calls chain. The lambda holds only
    // the pointer to member, not an object, so one reader can fill many S values. The type of the
    // member picks the FieldTraits at compile time. If a key is added twice, the first entry wins,
    // because Read searches from the front.
    template <typename V>
    StructReader& Member(std::string key, V S::*member) {
        members_.emplace_back(std::move(key),
                              [member](const nlohmann::json& json, S& s, FieldReadContext& context) {
                                  return FieldTraits<V>::Read(json, s.*member, context);
                              });
        return *this;
    }

    bool Read(const nlohmann::json& json, S& value, FieldReadContext& context) const {
        if (!json.is_object()) return context.Fail("expected an object, not " + field_detail::Kind(json));
        // Items are read into a copy, so an object whose third key is bad does not leave the first
        // two applied to the caller's value.
        S read = value;
        for (const auto& [key, item] : json.items()) {
            const auto it =
                std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; });
            if (it == members_.end()) return context.Fail("unknown key \"" + key + "\"");
            if (!it->second(item, read, context)) {
                // Each level puts its key in front as the failure returns, so the message becomes
                // a path: a bad "b" inside the object under "a" reads "a: b: ...".
                context.error = key + ": " + context.error;
                return false;
            }
        }
        value = std::move(read);
        return true;
    }

  private:
    // std::function hides the member types, which lets members of different types share one list.
    std::vector<std::pair<std::string, std::function<bool(const nlohmann::json&, S&, FieldReadContext&)>>>
        members_;
};

// An enumeration written as one of its names (or its number).
template <typename E>
bool ReadNamed(const nlohmann::json& json, E& value, FieldReadContext& context,
               std::initializer_list<std::pair<const char*, E>> names) {
    // A string must match a name exactly, including case, and never falls through to the number
    // branch.
    if (json.is_string()) {
        for (const auto& [name, e] : names) {
            if (json.get<std::string>() == name) {
                value = e;
                return true;
            }
        }
        return context.Fail("unknown name " + json.dump());
    }
    // The number goes through the reader of the underlying type and is then cast. It is not
    // compared with the names, so the list limits strings only.
    std::underlying_type_t<E> number{};
    if (!FieldTraits<std::underlying_type_t<E>>::Read(json, number, context)) return false;
    value = static_cast<E>(number);
    return true;
}

}  // namespace render_fields

// C++ requires an explicit specialization to be declared before its first use would instantiate
// the primary template, so code that reads one of these types through FieldTraits must include
// this header first.
template <>
struct FieldTraits<Gradient> : field_detail::PlainCopy<Gradient> {
    // {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...]}
    static bool Read(const nlohmann::json& json, Gradient& value, FieldReadContext& context);
};

template <>
struct FieldTraits<MeshShape> : field_detail::PlainCopy<MeshShape> {
    static bool Read(const nlohmann::json& json, MeshShape& value, FieldReadContext& context);
};

template <>
struct FieldTraits<LightType> : field_detail::PlainCopy<LightType> {
    static bool Read(const nlohmann::json& json, LightType& value, FieldReadContext& context);
};

template <>
struct FieldTraits<ParticleSystem::MainModule> : field_detail::PlainCopy<ParticleSystem::MainModule> {
    static bool Read(const nlohmann::json& json, ParticleSystem::MainModule& value,
                     FieldReadContext& context);
};

template <>
struct FieldTraits<ParticleSystem::EmissionModule> : field_detail::PlainCopy<ParticleSystem::EmissionModule> {
    static bool Read(const nlohmann::json& json, ParticleSystem::EmissionModule& value,
                     FieldReadContext& context);
};

template <>
struct FieldTraits<ParticleSystem::ShapeModule> : field_detail::PlainCopy<ParticleSystem::ShapeModule> {
    static bool Read(const nlohmann::json& json, ParticleSystem::ShapeModule& value,
                     FieldReadContext& context);
};

template <>
struct FieldTraits<ParticleSystem::ColorOverLifetimeModule>
    : field_detail::PlainCopy<ParticleSystem::ColorOverLifetimeModule> {
    static bool Read(const nlohmann::json& json, ParticleSystem::ColorOverLifetimeModule& value,
                     FieldReadContext& context);
};

}  // namespace engine
