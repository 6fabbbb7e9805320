/*
 * Stores typed variables by name, with the variant's index serving as the type: Declare fixes it,
 * and both Declare and Set compare indexes before overwriting a value.
 */
#include "engine/bt/Blackboard.h"

#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {

const char* BlackboardTypeName(const BlackboardValue& value) {
    static constexpr const char* kNames[] = {"bool", "int", "float", "string"};
    return kNames[value.index()];
}

bool Blackboard::Declare(const std::string& name, BlackboardValue initial) {
    const auto [it, added] = variables_.try_emplace(name, initial);
    if (added) return true;
    if (it->second.index() != initial.index()) return false;
    // Assigned in place, so pointers handed out by Find stay valid and see the new value.
    it->second = std::move(initial);
    return true;
}

const BlackboardValue* Blackboard::Find(const std::string& name) const {
    const auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second;
}

bool Blackboard::Set(const std::string& name, BlackboardValue value) {
    const auto it = variables_.find(name);
    if (it == variables_.end()) {
        Log::Warning(Format("Blackboard has no variable \"{0}\"", name));
        return false;
    }
    // Nothing is converted: an int 30 (index 1) is refused for a float variable (index 2).
    if (it->second.index() != value.index()) {
        Log::Warning(Format("Blackboard variable \"{0}\" is {1}, not {2}", name,
                            BlackboardTypeName(it->second), BlackboardTypeName(value)));
        return false;
    }
    it->second = std::move(value);
    return true;
}

}  // namespace engine
