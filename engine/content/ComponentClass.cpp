/*
 * Looks up and lists fields recursively through the bases, which are found in ComponentRegistry by
 * type on each call and passed over while they are not registered.
 */
#include "engine/content/ComponentClass.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

const ComponentField* ComponentClass::FindField(std::string_view name) const {
    for (const auto& field : fields_)
        if (field.Name() == name) return &field;
    // Bases are searched depth first in the order AddBase received them; the first match wins.
    for (const std::type_index base : bases_)
        if (const ComponentClass* b = ComponentRegistry::Find(base); b != nullptr)
            if (const ComponentField* field = b->FindField(name)) return field;
    return nullptr;
}

std::vector<const ComponentField*> ComponentClass::Fields() const {
    std::vector<const ComponentField*> out;
    for (const std::type_index base : bases_)
        if (const ComponentClass* b = ComponentRegistry::Find(base); b != nullptr)
            for (const ComponentField* field : b->Fields())
                out.push_back(field);
    // These pointers lead into fields_, so a later AddField can leave them dangling.
    for (const auto& field : fields_)
        out.push_back(&field);
    return out;
}

}  // namespace engine
