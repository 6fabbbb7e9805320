/*
 * Builds a signal's dotted name from its class name on the first call and returns the stored text
 * afterwards.
 */
#include "framework/signals/ABaseSignal.h"

#include <typeinfo>

#include "framework/utils/TypeName.h"

namespace Ruvan {

const std::string& ABaseSignal::Hash() {
    if (_hash.empty()) {
        // The class is polymorphic, so typeid(*this) names the derived signal class, not this
        // base.
        const std::string name = TypeName(typeid(*this));
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name.compare(i, 2, "::") == 0) {
                _hash += '.';
                ++i;
            } else {
                _hash += name[i];
            }
        }
    }
    return _hash;
}

}  // namespace Ruvan
