#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentClass.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"

namespace engine {

// Declares the fields of a component class T while it registers (see STONETOWER_COMPONENT).
template <typename T>
class ComponentClassBuilder {
  public:
    explicit ComponentClassBuilder(ComponentClass& target) : class_(target) {}

    // A data member, read and copied as it is: c.Field("radius", &SphereCollider::radius).
    template <typename V, typename C>
    ComponentClassBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or one of its bases");
        class_.AddField(ComponentField(
            std::move(name),
            [member](Component& c, const nlohmann::json& json, FieldReadContext& context) {
                return FieldTraits<V>::Read(json, static_cast<T&>(c).*member, context);
            },
            [member](const Component& from, Component& to, const FieldCopyContext& context) {
                static_cast<T&>(to).*member =
                    FieldTraits<V>::Copy(static_cast<const T&>(from).*member, context);
            }));
        return *this;
    }

    // A value behind a getter and a setter: c.Property("size", &Box::GetSize, &Box::SetSize).
    template <typename Getter, typename Setter>
    ComponentClassBuilder& Property(std::string name, Getter get, Setter set) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        class_.AddField(ComponentField(
            std::move(name),
            [get, set](Component& c, const nlohmann::json& json, FieldReadContext& context) {
                V value = std::invoke(get, static_cast<const T&>(c));
                if (!FieldTraits<V>::Read(json, value, context)) return false;
                std::invoke(set, static_cast<T&>(c), std::move(value));
                return true;
            },
            [get, set](const Component& from, Component& to, const FieldCopyContext& context) {
                std::invoke(set, static_cast<T&>(to),
                            FieldTraits<V>::Copy(std::invoke(get, static_cast<const T&>(from)), context));
            }));
        return *this;
    }

    // The fields registered for a base class B are fields of T too.
    template <typename B>
    ComponentClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        class_.AddBase(std::type_index(typeid(B)));
        return *this;
    }

  private:
    ComponentClass& class_;
};

// Every component class that templates may name: class name -> how to make it and set its fields.
// Classes register themselves once, in their own source file, with STONETOWER_COMPONENT.
class ComponentRegistry {
  public:
    template <typename T>
    static bool Register(std::string name, void (*describe)(ComponentClassBuilder<T>&)) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentClass::Factory factory;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            factory = [] { return std::unique_ptr<Component>(Component::Create<T>()); };
        auto entry =
            std::make_unique<ComponentClass>(std::move(name), std::type_index(typeid(T)), std::move(factory));
        ComponentClassBuilder<T> builder(*entry);
        describe(builder);
        Add(std::move(entry));
        return true;
    }

    static const ComponentClass* Find(std::string_view name);
    static const ComponentClass* Find(std::type_index type);
    template <typename T>
    static const ComponentClass* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // Every registered class, by name.
    static std::vector<const ComponentClass*> All();
    // Registrations that were refused (a name taken twice, a reserved field name).
    static const std::vector<std::string>& Problems();

    // Keys of a template's component entry that are not fields.
    static constexpr std::string_view kClassKey = "component";
    static constexpr std::string_view kEnabledKey = "enabled";

  private:
    static void Add(std::unique_ptr<ComponentClass> entry);
};

}  // namespace engine

// Registers a component class and declares its fields, in the class's own source file, inside the
// class's namespace:
//
//   STONETOWER_COMPONENT(SphereCollider, c) {
//       c.Base<Collider>().Field("radius", &SphereCollider::radius);
//   }
//
// A class whose registered members are private says STONETOWER_COMPONENT_FRIEND(Class); in its body.
// Libraries are linked whole, so a class that only templates name is still registered.
#define STONETOWER_COMPONENT(Class, builder)                                                  \
    void DescribeComponent(::engine::ComponentClassBuilder<Class>& builder);                  \
    [[maybe_unused]] static const bool stonetower_component_registered_##Class =              \
        ::engine::ComponentRegistry::Register<Class>(                                         \
            #Class, [](::engine::ComponentClassBuilder<Class>& b) { DescribeComponent(b); }); \
    void DescribeComponent(::engine::ComponentClassBuilder<Class>& builder)

#define STONETOWER_COMPONENT_FRIEND(Class) \
    friend void DescribeComponent(::engine::ComponentClassBuilder<Class>&)
