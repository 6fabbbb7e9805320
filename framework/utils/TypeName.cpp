/*
 * Turns a type's ABI name into readable C++, or returns it unchanged when demangling fails.
 */
#include "framework/utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ruvan {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free.
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace Ruvan
