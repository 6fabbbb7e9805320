/*
 * Interns property names in one process-wide table, giving each new name the next integer from 0.
 * The map finds an id by name and the deque finds a name by id; both grow together and nothing is
 * removed, so ids stay valid.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;  // by id; a deque keeps the strings where they are
};

Names& Table() {
    static Names table;
    return table;
}

}  // namespace

int ShaderProperty::ToId(std::string_view name) {
    Names& t = Table();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // The size before the push is the new index: the third distinct name gets 2.
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& ShaderProperty::NameOf(int id) {
    static const std::string kNone;
    const Names& t = Table();
    return id >= 0 && static_cast<std::size_t>(id) < t.names.size() ? t.names[static_cast<std::size_t>(id)]
                                                                    : kNone;
}

}  // namespace engine
