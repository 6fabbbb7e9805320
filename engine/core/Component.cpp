#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->GetWorld().EnabledChanged(*this);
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
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces: logs name the class.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
