#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/FieldTraits.h"

namespace engine {

class Component;

// One field of a registered component class: how a template sets it and how a copy takes it over.
class ComponentField {
  public:
    using Reader = std::function<bool(Component&, const nlohmann::json&, FieldReadContext&)>;
    using Copier = std::function<void(const Component&, Component&, const FieldCopyContext&)>;

    ComponentField(std::string name, Reader read, Copier copy)
        : name_(std::move(name)), read_(std::move(read)), copy_(std::move(copy)) {}

    const std::string& Name() const { return name_; }
    // False with the context's error set when the value does not fit the field.
    bool Read(Component& component, const nlohmann::json& value, FieldReadContext& context) const {
        return read_(component, value, context);
    }
    void Copy(const Component& from, Component& to, const FieldCopyContext& context) const {
        copy_(from, to, context);
    }

  private:
    std::string name_;
    Reader read_;
    Copier copy_;
};

}  // namespace engine
