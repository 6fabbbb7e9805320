/*
 * Connects a component with the world of its object: changes of the enabled and idle flags are
 * stored first and then reported to the world, and coroutines are run by the world's routines.
 * Apart from naming and numbering the class, the work here relies on the component being attached
 * to an object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the world, which is told about changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->GetWorld().EnabledChanged(*this);
}

void Component::SetFrameCallsIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    // A component may set this before it is attached, for example in its constructor; the flag is
    // then just stored.
    if (object_ != nullptr) object_->GetWorld().CallsChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    return object_->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    object_->GetWorld().Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    object_->GetWorld().Routines().StopAll(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name from typeid is used.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces: logs name the class.
    const std::size_t colon = name.rfind("::");
    // "game::Door" gives "Door"; the 2 skips the colons.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::uint32_t Component::FindClassIndex() const {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    const std::lock_guard lock(mutex);
    const auto [it, added] = indices.try_emplace(std::type_index(typeid(*this)), 0);
    // The size already counts the new entry, so the first class gets 1 and the next 2; 0 stays
    // free to mean "not looked up yet" in ClassIndex.
    if (added) it->second = static_cast<std::uint32_t>(indices.size());
    classIndex_ = it->second;
    return classIndex_;
}

}  // namespace engine
