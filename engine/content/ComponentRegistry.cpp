/*
 * Keeps component classes in one process-wide store that registrations fill through Add. Two
 * indexes, by name and by type, point to entries the store owns, and both lookups give null for an
 * unknown key. Add returns nothing, so what goes wrong is collected as text for Problems().
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Store {
    // Held by unique_ptr so that an entry's address stays fixed when the vector grows; both
    // indexes rely on it.
    std::vector<std::unique_ptr<ComponentClass>> classes;
    std::map<std::string, const ComponentClass*, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentClass*> byType;
    std::vector<std::string> problems;
};

// Filled during static initialisation, so it is made on first use.
Store& GetStore() {
    static Store store;
    return store;
}

}  // namespace

void ComponentRegistry::Add(std::unique_ptr<ComponentClass> entry) {
    Store& store = GetStore();
    const std::string& name = entry->Name();
    // One taken key refuses the whole entry, so the two indexes list the same classes.
    if (store.byName.contains(name) || store.byType.contains(entry->Type())) {
        store.problems.push_back("the component class " + name +
                                 " is registered twice; the second is ignored");
        return;
    }
    // Fields() reaches only the bases registered by now; a base that comes later has its fields
    // checked by its own Add. A reserved name is reported, but the class is still registered.
    for (const ComponentField* field : entry->Fields()) {
        if (field->Name() == kClassKey || field->Name() == kEnabledKey)
            store.problems.push_back("the component class " + name + " names a field \"" + field->Name() +
                                     "\", which templates use for the entry itself");
    }
    // The indexes take the raw pointer before the move below empties entry.
    store.byName.emplace(name, entry.get());
    store.byType.emplace(entry->Type(), entry.get());
    store.classes.push_back(std::move(entry));
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) {
    const Store& store = GetStore();
    const auto it = store.byName.find(name);
    return it == store.byName.end() ? nullptr : it->second;
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) {
    const Store& store = GetStore();
    const auto it = store.byType.find(type);
    return it == store.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentClass*> ComponentRegistry::All() {
    std::vector<const ComponentClass*> out;
    // Map order sorts the list by name, whatever order the classes registered in.
    for (const auto& [name, entry] : GetStore().byName)
        out.push_back(entry);
    return out;
}

const std::vector<std::string>& ComponentRegistry::Problems() {
    return GetStore().problems;
}

}  // namespace engine
