/*
 * Converts field values from template JSON into live members, and from a component to its copy.
 * The member's type picks a FieldTraits specialisation at compile time. Its Read fills the value
 * or returns false with the reason in FieldReadContext; its Copy hands plain values over unchanged
 * and sends references through FieldCopyContext, so that a reference inside the copied hierarchy
 * leads to the copy. Vectors and enumerations build on the traits of their element or underlying
 * type. The maps in FieldCopyContext must be complete before Copy runs, because an object without
 * an entry is taken to lie outside the hierarchy.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// While a template's fields are read: the root that references inside the template start from.
struct FieldReadContext {
    // Without a root Resolve finds nothing, so path strings are refused while a JSON null still
    // passes.
    SceneObject* root = nullptr;
    // A successful Read does not clear it, so it has a meaning only after a false result.
    std::string error;  // why the value was refused

    // Returns false so that a Read can give its reason and leave in one statement.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    // A reference path: "." is the root, "a/b" a descendant of the root by names.
    SceneObject* Resolve(const std::string& path) const;
};

// While a hierarchy is copied: the copy of each object and component of the original. References
// to objects outside the original are kept as they are.
struct FieldCopyContext {
    // Keys are the originals and values their copies; neither side is owned here.
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    // Null has no entry, so an empty reference comes back as null by the same path as an object
    // outside the hierarchy.
    SceneObject* Map(SceneObject* object) const {
        const auto it = objects.find(object);
        return it == objects.end() ? object : it->second;
    }
    Component* Map(Component* component) const {
        const auto it = components.find(component);
        return it == components.end() ? component : it->second;
    }
};

// How a field's value is read from a template and copied to a new instance:
//   static bool Read(const nlohmann::json& json, V& value, FieldReadContext& context);
//   static V Copy(const V& value, const FieldCopyContext& context);
// Types supported here: bool, integers, floating point, strings, enumerations (as their number),
// Vector2/3/4, Quaternion (three Euler angles in degrees, or x, y, z, w), std::vector of any of
// them, nlohmann::json (any value), references into the template (Ref<SceneObject>,
// Ref<Transform>, Ref<C> for a component class C: a path as for FieldReadContext::Resolve, or null)
// and assets by name (std::shared_ptr<A> of an asset class A: the name, or null). A module adds a
// type of its own by specialising FieldTraits for it.
template <typename V, typename Enable = void>
struct FieldTraits;

namespace field_detail {

inline std::string Kind(const nlohmann::json& json) {
    return json.type_name();
}

// For types whose copy does not depend on the hierarchy. For a shared_ptr this means that the copy
// shares the asset with the original instead of duplicating it.
template <typename V>
struct PlainCopy {
    static V Copy(const V& value, const FieldCopyContext&) { return value; }
};

template <typename V>
bool ReadNumber(const nlohmann::json& json, V& value, FieldReadContext& context) {
    // Whole numbers pass as well and are converted, so a float field takes 2 as 2.0.
    if (!json.is_number()) return context.Fail("expected a number, not " + Kind(json));
    value = json.get<V>();
    return true;
}

template <typename Vec, int N>
bool ReadFloats(const nlohmann::json& json, Vec& value, FieldReadContext& context) {
    // The length must match exactly: for a Vector3 both [1, 2] and [1, 2, 3, 4] are refused before
    // a component is written.
    if (!json.is_array() || json.size() != static_cast<std::size_t>(N))
        return context.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!json[static_cast<std::size_t>(i)].is_number())
            return context.Fail("expected an array of " + std::to_string(N) + " numbers");
        value[i] = json[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

}  // namespace field_detail

template <>
struct FieldTraits<bool> : field_detail::PlainCopy<bool> {
    static bool Read(const nlohmann::json& json, bool& value, FieldReadContext& context) {
        // Nothing is converted to a truth value: 1 and "true" are both refused.
        if (!json.is_boolean())
            return context.Fail("expected true or false, not " + field_detail::Kind(json));
        value = json.get<bool>();
        return true;
    }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
    : field_detail::PlainCopy<V> {
    static bool Read(const nlohmann::json& json, V& value, FieldReadContext& context) {
        if (json.is_number_unsigned() || json.is_number_integer()) {
            // std::in_range compares by value across signedness, so -1 is refused for an unsigned
            // field instead of wrapping, and 300 is refused for a std::uint8_t. The unsigned form
            // is asked for first because is_number_integer is true for unsigned values too, and
            // one above the std::int64_t maximum would change if it were read as signed.
            const bool fits = json.is_number_unsigned() ? std::in_range<V>(json.get<std::uint64_t>())
                                                        : std::in_range<V>(json.get<std::int64_t>());
            if (!fits) return context.Fail("the number " + json.dump() + " is out of range");
            value = json.is_number_unsigned() ? static_cast<V>(json.get<std::uint64_t>())
                                              : static_cast<V>(json.get<std::int64_t>());
            return true;
        }
        // A float is accepted when it has no fraction: 3.0 and 1e3 pass, 2.5 does not. For other
        // JSON kinds the 0.0 is only a filler, as the type test below refuses them.
        const double number = json.is_number_float() ? json.get<double>() : 0.0;
        if (!json.is_number_float() || std::trunc(number) != number)
            return context.Fail("expected a whole number, not " + json.dump());
        if (number < static_cast<double>(std::numeric_limits<V>::min()) ||
            number > static_cast<double>(std::numeric_limits<V>::max()))
            return context.Fail("the number " + json.dump() + " is out of range");
        value = static_cast<V>(number);
        return true;
    }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> : field_detail::PlainCopy<V> {
    static bool Read(const nlohmann::json& json, V& value, FieldReadContext& context) {
        return field_detail::ReadNumber(json, value, context);
    }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> : field_detail::PlainCopy<V> {
    static bool Read(const nlohmann::json& json, V& value, FieldReadContext& context) {
        std::underlying_type_t<V> number{};
        // The underlying type's traits do the checking, so an enumeration over std::uint8_t
        // refuses 256 and 1.5. The check covers that type's range, not the list of declared
        // enumerators.
        if (!FieldTraits<std::underlying_type_t<V>>::Read(json, number, context)) return false;
        value = static_cast<V>(number);
        return true;
    }
};

template <>
struct FieldTraits<std::string> : field_detail::PlainCopy<std::string> {
    static bool Read(const nlohmann::json& json, std::string& value, FieldReadContext& context) {
        if (!json.is_string()) return context.Fail("expected a text, not " + field_detail::Kind(json));
        value = json.get<std::string>();
        return true;
    }
};

template <>
struct FieldTraits<Vector2> : field_detail::PlainCopy<Vector2> {
    static bool Read(const nlohmann::json& json, Vector2& value, FieldReadContext& context) {
        return field_detail::ReadFloats<Vector2, 2>(json, value, context);
    }
};

template <>
struct FieldTraits<Vector3> : field_detail::PlainCopy<Vector3> {
    static bool Read(const nlohmann::json& json, Vector3& value, FieldReadContext& context) {
        return field_detail::ReadFloats<Vector3, 3>(json, value, context);
    }
};

template <>
struct FieldTraits<Vector4> : field_detail::PlainCopy<Vector4> {
    static bool Read(const nlohmann::json& json, Vector4& value, FieldReadContext& context) {
        return field_detail::ReadFloats<Vector4, 4>(json, value, context);
    }
};

template <>
struct FieldTraits<Quaternion> : field_detail::PlainCopy<Quaternion> {
    static bool Read(const nlohmann::json& json, Quaternion& value, FieldReadContext& context) {
        if (json.is_array() && json.size() == 3) {
            // Read into a local first, so a refused array leaves the field's rotation as it was.
            Vector3 euler{0.0f};
            if (!field_detail::ReadFloats<Vector3, 3>(json, euler, context)) return false;
            value = QuaternionFromEuler(euler);
            return true;
        }
        Vector4 q{0.0f};
        // This Fail replaces the message ReadFloats may have left, so that the reason names both
        // accepted forms.
        if (!json.is_array() || json.size() != 4 || !field_detail::ReadFloats<Vector4, 4>(json, q, context))
            return context.Fail("expected three Euler angles in degrees, or x, y, z, w");
        // The constructor takes w first although the JSON has it last. Normalising means the four
        // numbers need not have unit length: [0, 0, 0, 2] gives w = 2, which becomes 1.
        value = glm::normalize(Quaternion(q.w, q.x, q.y, q.z));
        return true;
    }
};

template <>
struct FieldTraits<nlohmann::json> : field_detail::PlainCopy<nlohmann::json> {
    // Takes whatever the template holds, null included, so the component that uses the value has
    // to check its shape.
    static bool Read(const nlohmann::json& json, nlohmann::json& value, FieldReadContext&) {
        value = json;
        return true;
    }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
    static bool Read(const nlohmann::json& json, std::vector<V>& value, FieldReadContext& context) {
        if (!json.is_array()) return context.Fail("expected an array, not " + field_detail::Kind(json));
        // Elements go into a fresh vector that is moved over at the end, so one refused element
        // leaves the field's old contents whole. The elements start default-constructed, which V
        // must allow; an empty array gives an empty vector.
        std::vector<V> out(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!FieldTraits<V>::Read(json[i], out[i], context)) {
                // Each nesting level puts its own index in front, so a text inside a vector of
                // float vectors can give "element 1: element 0: expected a number, not string".
                context.error = "element " + std::to_string(i) + ": " + context.error;
                return false;
            }
        }
        value = std::move(out);
        return true;
    }
    // Goes element by element because the elements may be references that need mapping; copying
    // the vector as a whole would leave them on the original's objects.
    static std::vector<V> Copy(const std::vector<V>& value, const FieldCopyContext& context) {
        std::vector<V> out;
        out.reserve(value.size());
        for (const V& v : value)
            out.push_back(FieldTraits<V>::Copy(v, context));
        return out;
    }
};

namespace field_detail {

// A reference path read into the object it names; null for a JSON null.
inline bool ReadPath(const nlohmann::json& json, SceneObject*& object, FieldReadContext& context) {
    // Cleared first, so that true with a null object means an empty reference, while a path that
    // failed returns false.
    object = nullptr;
    if (json.is_null()) return true;
    if (!json.is_string()) return context.Fail("expected a path inside the template, or null");
    object = context.Resolve(json.get<std::string>());
    // A path that leads nowhere is an error and not an empty reference, so a misspelt name does
    // not pass for null.
    if (object == nullptr)
        return context.Fail("no object \"" + json.get<std::string>() + "\" in the template");
    return true;
}

}  // namespace field_detail

template <>
struct FieldTraits<Ref<SceneObject>> {
    static bool Read(const nlohmann::json& json, Ref<SceneObject>& value, FieldReadContext& context) {
        SceneObject* object = nullptr;
        if (!field_detail::ReadPath(json, object, context)) return false;
        value = Ref<SceneObject>(object);
        return true;
    }
    static Ref<SceneObject> Copy(const Ref<SceneObject>& value, const FieldCopyContext& context) {
        return Ref<SceneObject>(context.Map(value.Get()));
    }
};

template <>
struct FieldTraits<Ref<Transform>> {
    static bool Read(const nlohmann::json& json, Ref<Transform>& value, FieldReadContext& context) {
        SceneObject* object = nullptr;
        if (!field_detail::ReadPath(json, object, context)) return false;
        // The object is null here only for a JSON null, which clears the reference; a bad path has
        // already returned.
        value = object != nullptr ? Ref<Transform>(&object->GetTransform(), *object) : Ref<Transform>();
        return true;
    }
    static Ref<Transform> Copy(const Ref<Transform>& value, const FieldCopyContext& context) {
        // An empty reference must leave here, because the next line dereferences it.
        if (!value) return {};
        // Goes by way of the object that holds the transform: the object is mapped, and the
        // transform is taken from the result. An object outside the hierarchy maps to itself, so
        // the reference then stays on the same transform.
        SceneObject* object = context.Map(&value->GetObject());
        return Ref<Transform>(&object->GetTransform(), *object);
    }
};

template <typename C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const nlohmann::json& json, Ref<C>& value, FieldReadContext& context) {
        SceneObject* object = nullptr;
        if (!field_detail::ReadPath(json, object, context)) return false;
        // Searches the live object, so the component must already be there: a template's
        // components have to be added before fields that refer to them are read.
        C* component = object != nullptr ? object->GetComponent<C>() : nullptr;
        // A non-null object means that json held a string, so getting it again for the message
        // cannot fail on its type.
        if (object != nullptr && component == nullptr)
            return context.Fail("the object \"" + json.get<std::string>() +
                                "\" has no component of the field's class");
        value = Ref<C>(component);
        return true;
    }
    static Ref<C> Copy(const Ref<C>& value, const FieldCopyContext& context) {
        // The map deals in Component pointers, so the result is cast back to C; dynamic_cast turns
        // null into null, which keeps an empty reference empty.
        return Ref<C>(dynamic_cast<C*>(context.Map(static_cast<Component*>(value.Get()))));
    }
};

template <typename A>
struct FieldTraits<std::shared_ptr<A>> : field_detail::PlainCopy<std::shared_ptr<A>> {
    static bool Read(const nlohmann::json& json, std::shared_ptr<A>& value, FieldReadContext& context) {
        // Null is a valid value that clears the field, unlike a name for which no asset is found,
        // which is an error.
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!json.is_string()) return context.Fail("expected an asset name, or null");
        value = Assets::Load<A>(json.get<std::string>());
        if (!value)
            return context.Fail("no asset \"" + json.get<std::string>() + "\" (" +
                                std::string(AssetTypeName(AssetTraits<A>::kDefaultType)) +
                                ") in the opened bundles");
        return true;
    }
};

}  // namespace engine
