#include "framework/signals/ABaseSignal.h"

#include <typeinfo>

#include "framework/utils/TypeName.h"

namespace Ruvan {

const std::string& ABaseSignal::Hash() {
    if (_hash.empty()) {
        _hash = TypeName(typeid(*this));
        for (std::size_t at = _hash.find("::"); at != std::string::npos; at = _hash.find("::", at + 1))
            _hash.replace(at, 2, ".");
    }
    return _hash;
}

}  // namespace Ruvan
