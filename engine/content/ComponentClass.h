#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentField.h"

namespace engine {

class Component;

// A component class as templates name it: its name, how to make one, and its fields, its base
// classes' fields included (registered once, with the base class).
class ComponentClass {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentClass(std::string name, std::type_index type, Factory factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // Abstract classes (and those without a default constructor) only lend their fields.
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }

    // Its own fields first, then those of its bases.
    const ComponentField* FindField(std::string_view name) const;
    // The bases' fields first, then its own.
    std::vector<const ComponentField*> Fields() const;

    void AddField(ComponentField field) { fields_.push_back(std::move(field)); }
    void AddBase(std::type_index base) { bases_.push_back(base); }
    const std::vector<std::type_index>& Bases() const { return bases_; }

  private:
    std::string name_;
    std::type_index type_;
    Factory factory_;
    std::vector<ComponentField> fields_;
    std::vector<std::type_index> bases_;  // looked up when used: registration order is unknown
};

}  // namespace engine
