#pragma once

#include <string>
#include <string_view>

namespace engine {

// Shader property names as small integer ids, the same for the whole process, so code can look a
// name up once and keep the id.
class ShaderProperty {
  public:
    static int ToId(std::string_view name);
    // The name of an id made by ToId; empty for any other number.
    static const std::string& NameOf(int id);
};

// A shader property given by id or by name, as the material and shader calls take it.
class PropertyKey {
  public:
    PropertyKey(int id) : id_(id) {}                                           // NOLINT
    PropertyKey(std::string_view name) : id_(ShaderProperty::ToId(name)) {}    // NOLINT
    PropertyKey(const char* name) : id_(ShaderProperty::ToId(name)) {}         // NOLINT
    PropertyKey(const std::string& name) : id_(ShaderProperty::ToId(name)) {}  // NOLINT
    int Id() const { return id_; }

  private:
    int id_;
};

}  // namespace engine
