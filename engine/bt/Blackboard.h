#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A blackboard variable's value. A variable keeps the type it was declared with.
using BlackboardValue = std::variant<bool, int, float, std::string>;

// "bool", "int", "float" or "string".
const char* BlackboardTypeName(const BlackboardValue& value);

// The variables of one tree instance, declared by its asset. Bound task parameters read them when
// they need their value, so game code can change a variable and the tree sees it at once.
class Blackboard {
  public:
    // Adds the variable, or resets it to `initial` when it exists with the same type; false when a
    // variable of another type has the name.
    bool Declare(const std::string& name, BlackboardValue initial);
    bool Has(const std::string& name) const { return variables_.contains(name); }
    // Stable for the blackboard's life: bound parameters keep it.
    const BlackboardValue* Find(const std::string& name) const;

    template <typename T>
    std::optional<T> Get(const std::string& name) const {
        const BlackboardValue* value = Find(name);
        if (value == nullptr || !std::holds_alternative<T>(*value)) return std::nullopt;
        return std::get<T>(*value);
    }
    // False, with a warning logged, when there is no such variable or it has another type.
    bool Set(const std::string& name, BlackboardValue value);

  private:
    std::map<std::string, BlackboardValue> variables_;
};

}  // namespace engine
