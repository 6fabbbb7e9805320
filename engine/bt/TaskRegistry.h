#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/ActionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/CompareMethod.h"
#include "engine/bt/ConditionTask.h"

namespace engine {

enum class TaskKind { Action, Condition };

// The kinds of value a task parameter holds in a tree asset.
enum class ParamType { Int, Float, Bool, Text, Compare, BindInt, BindFloat, BindBool, BindText };

// "int", "number", ..., for messages.
const char* ParamTypeName(ParamType type);

// A parameter as an asset sets it: a constant (a Compare is stored as its int), or, for a bindable
// parameter, the name of a blackboard variable.
struct ParamValue {
    BlackboardValue constant;
    std::string variable;
    bool IsBound() const { return !variable.empty(); }
};

struct ParamDescriptor {
    std::string name;
    ParamType type;
    // Sets the parameter on a task made by the descriptor's factory; bound values are looked up on
    // the blackboard, which must hold the variable with the right type (the loader made sure).
    std::function<void(Task&, const ParamValue&, const Blackboard&)> apply;
};

struct TaskDescriptor {
    std::string name;
    TaskKind kind;
    // Makes the task in `where`, memory of `size` bytes aligned to `align`, so that a tree can keep
    // its tasks next to its nodes.
    std::size_t size = 0;
    std::size_t align = 0;
    Task* (*construct)(void* where) = nullptr;
    std::vector<ParamDescriptor> params;

    const ParamDescriptor* FindParam(std::string_view paramName) const;
};

template <typename T>
class TaskRegistration;

// Task classes by name, with their parameters, for the tree loader:
//
//   TaskRegistry::Register<CheckHealth>("CheckHealth")
//       .Param("checkType", &CheckHealth::checkType)
//       .Param("value", &CheckHealth::value);
//
// A parameter is a public member of type int, float, bool, std::string, CompareMethod or
// BindableParameter<int | float | bool | std::string>; its value in the class is the default a
// tree gets when the asset does not set it. Registering a name again replaces the registration.
class TaskRegistry {
  public:
    template <typename T>
    static TaskRegistration<T> Register(std::string name);

    static const TaskDescriptor* Find(std::string_view name);
    static std::vector<std::string> Names();

  private:
    template <typename T>
    friend class TaskRegistration;
    static TaskDescriptor& Put(TaskDescriptor descriptor);
};

template <typename T>
class TaskRegistration {
  public:
    explicit TaskRegistration(TaskDescriptor& descriptor) : descriptor_(descriptor) {}

    // The member may be one T inherits.
    template <typename M, typename U>
    requires std::is_base_of_v<U, T> TaskRegistration& Param(std::string name, M U::*member) {
        descriptor_.params.push_back(
            {std::move(name), TypeOf<M>(),
             [member](Task& task, const ParamValue& value, const Blackboard& blackboard) {
                 Assign(static_cast<T&>(task).*member, value, blackboard);
             }});
        return *this;
    }

  private:
    template <typename M>
    static constexpr ParamType TypeOf() {
        if constexpr (std::is_same_v<M, int>)
            return ParamType::Int;
        else if constexpr (std::is_same_v<M, float>)
            return ParamType::Float;
        else if constexpr (std::is_same_v<M, bool>)
            return ParamType::Bool;
        else if constexpr (std::is_same_v<M, std::string>)
            return ParamType::Text;
        else if constexpr (std::is_same_v<M, CompareMethod>)
            return ParamType::Compare;
        else if constexpr (std::is_same_v<M, BindableParameter<int>>)
            return ParamType::BindInt;
        else if constexpr (std::is_same_v<M, BindableParameter<float>>)
            return ParamType::BindFloat;
        else if constexpr (std::is_same_v<M, BindableParameter<bool>>)
            return ParamType::BindBool;
        else if constexpr (std::is_same_v<M, BindableParameter<std::string>>)
            return ParamType::BindText;
        else
            static_assert(sizeof(M) == 0, "not a task parameter type");
    }

    template <typename M>
    static void Assign(M& field, const ParamValue& value, const Blackboard& blackboard) {
        if constexpr (std::is_same_v<M, CompareMethod>) {
            field = static_cast<CompareMethod>(std::get<int>(value.constant));
        } else if constexpr (requires { typename M::ValueType; }) {
            using V = typename M::ValueType;
            if (value.IsBound())
                field.Bind(value.variable, blackboard.Find(value.variable));
            else
                field.SetConstant(std::get<V>(value.constant));
        } else {
            field = std::get<M>(value.constant);
        }
    }

    TaskDescriptor& descriptor_;
};

template <typename T>
TaskRegistration<T> TaskRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<ActionTask, T> || std::is_base_of_v<ConditionTask, T>,
                  "a task derives from ActionTask or ConditionTask");
    TaskDescriptor descriptor;
    descriptor.name = std::move(name);
    descriptor.kind = std::is_base_of_v<ActionTask, T> ? TaskKind::Action : TaskKind::Condition;
    descriptor.size = sizeof(T);
    descriptor.align = alignof(T);
    descriptor.construct = [](void* where) -> Task* { return new (where) T(); };
    return TaskRegistration<T>(Put(std::move(descriptor)));
}

}  // namespace engine

// Registers a task class under its class name and declares its parameters, in the class's own
// source file, inside the class's namespace (libraries are linked whole, so the file's registration
// runs even though no code names the class):
//
//   STONETOWER_TASK(SpecialAttack, t) {
//       t.Param("attackId", &SpecialAttack::attackId);
//   }
#define STONETOWER_TASK(Class, registration)                                     \
    void DescribeTask(::engine::TaskRegistration<Class>& registration);          \
    [[maybe_unused]] static const bool stonetower_task_registered_##Class = [] { \
        auto builder = ::engine::TaskRegistry::Register<Class>(#Class);          \
        DescribeTask(builder);                                                   \
        return true;                                                             \
    }();                                                                         \
    void DescribeTask(::engine::TaskRegistration<Class>& registration)
