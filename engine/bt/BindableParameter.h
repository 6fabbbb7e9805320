#pragma once

#include <string>
#include <variant>

#include "engine/bt/Blackboard.h"
#include "engine/services/Format.h"

namespace engine {

// A task parameter that the tree asset either sets to a constant or binds to a variable of the
// tree's blackboard. GetValue() reads the variable's current value each time.
template <typename T>
class BindableParameter {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);

  public:
    using ValueType = T;

    BindableParameter() = default;
    BindableParameter(T value) : value_(std::move(value)) {}  // NOLINT: a constant, as a default

    T GetValue() const { return variable_ != nullptr ? std::get<T>(*variable_) : value_; }
    bool IsBound() const { return variable_ != nullptr; }
    const std::string& GetVariableName() const { return name_; }

    void SetConstant(T value) {
        value_ = std::move(value);
        variable_ = nullptr;
        name_.clear();
    }
    // `variable` must hold a T and outlive the parameter (a blackboard variable of the same tree).
    void Bind(std::string name, const BlackboardValue* variable) {
        name_ = std::move(name);
        variable_ = variable;
    }

    // How labels show it: "$" and the variable's name when bound, else the value.
    std::string ToString() const {
        if (IsBound()) return "$" + name_;
        std::string out;
        AppendFormatted(out, value_);
        return out;
    }

  private:
    T value_{};
    std::string name_;
    const BlackboardValue* variable_ = nullptr;
};

}  // namespace engine
