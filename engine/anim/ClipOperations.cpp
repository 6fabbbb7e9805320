#include "engine/anim/ClipOperations.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<ClipOperations::Entry>& ClipOperations::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ClipOperations::Insert(Entry entry) {
    // Entries of one name are kept with derived classes before their bases, so the first entry that
    // accepts a component is its most derived registration. Registering a class and name again
    // replaces the earlier registration.
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->name != entry.name) continue;
        const bool entryDerives = it->catchesAs(entry.throwSelf);
        const bool itDerives = entry.catchesAs(it->throwSelf);
        if (entryDerives && itDerives) {
            *it = std::move(entry);
            return;
        }
        if (entryDerives) {
            entries.insert(it, std::move(entry));
            return;
        }
    }
    entries.push_back(std::move(entry));
}

bool ClipOperations::Invoke(SceneObject& object, const std::string& name, const ClipEventArgument& argument) {
    bool found = false;
    // By index: an operation may add components to its object.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        if (component->IsPendingDestroy()) continue;
        for (const Entry& entry : Entries()) {
            if (entry.name != name || !entry.accepts(*component)) continue;
            found = true;
            const Call call = entry.call;
            call(*component, argument);
            break;
        }
    }
    return found;
}

bool ClipOperations::IsRegistered(const std::string& name) {
    for (const Entry& entry : Entries())
        if (entry.name == name) return true;
    return false;
}

int ClipOperations::IntOf(const ClipEventArgument& argument) {
    if (const int* i = std::get_if<int>(&argument)) return *i;
    if (const float* f = std::get_if<float>(&argument)) {
        // Clamped first: converting an out-of-range float to int is undefined.
        constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
        return std::isfinite(*f) ? static_cast<int>(std::clamp(*f, -kLimit, kLimit)) : 0;
    }
    return 0;
}

float ClipOperations::FloatOf(const ClipEventArgument& argument) {
    if (const float* f = std::get_if<float>(&argument)) return *f;
    if (const int* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
    return 0.0f;
}

std::string ClipOperations::TextOf(const ClipEventArgument& argument) {
    if (const std::string* s = std::get_if<std::string>(&argument)) return *s;
    return {};
}

}  // namespace engine
