/*
 * Keeps the program's table of task descriptors by name. Registration puts a descriptor in and
 * then appends parameters through the reference it gets back, while lookups hand out pointers to
 * the same objects.
 */
#include "engine/bt/TaskRegistry.h"

#include <memory>

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<TaskDescriptor>, std::less<>>& Descriptors() {
    // Built on first use, because registrations run from static initialisers in other source
    // files, whose order is not fixed. The transparent std::less<> lets Find search by string_view
    // without building a string.
    static std::map<std::string, std::unique_ptr<TaskDescriptor>, std::less<>> descriptors;
    return descriptors;
}

}  // namespace

const char* ParamTypeName(ParamType type) {
    switch (type) {
        case ParamType::Int:
            return "an integer";
        case ParamType::Float:
            return "a number";
        case ParamType::Bool:
            return "true or false";
        case ParamType::Text:
            return "a text";
        case ParamType::Compare:
            return "a comparison (0 to 4)";
        case ParamType::BindInt:
            return "an integer or {\"variable\": an int variable}";
        case ParamType::BindFloat:
            return "a number or {\"variable\": a float variable}";
        case ParamType::BindBool:
            return "true, false or {\"variable\": a bool variable}";
        case ParamType::BindText:
            return "a text or {\"variable\": a string variable}";
    }
    return "?";
}

const ParamDescriptor* TaskDescriptor::FindParam(std::string_view paramName) const {
    // The first match wins. The result points into the vector, so adding a parameter later may
    // invalidate it.
    for (const ParamDescriptor& p : params)
        if (p.name == paramName) return &p;
    return nullptr;
}

const TaskDescriptor* TaskRegistry::Find(std::string_view name) {
    const auto& descriptors = Descriptors();
    const auto it = descriptors.find(name);
    return it == descriptors.end() ? nullptr : it->second.get();
}

std::vector<std::string> TaskRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, descriptor] : Descriptors())
        names.push_back(name);
    return names;
}

TaskDescriptor& TaskRegistry::Put(TaskDescriptor descriptor) {
    // The map copies the name as its key here, before the descriptor is moved from; a new name
    // yields an empty slot.
    auto& slot = Descriptors()[descriptor.name];
    // Replaced in place, so a descriptor found earlier stays valid.
    if (slot)
        *slot = std::move(descriptor);
    else
        slot = std::make_unique<TaskDescriptor>(std::move(descriptor));
    return *slot;
}

}  // namespace engine
