#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ObjectTemplate;

// A scene described as content: a built-in resource (a file at the top of the content folder)
// holding {"objects": [...]}, each entry an object template tree. Loading it builds every entry's
// template; making the scene copies them into the world. References between entries are not
// resolved: an entry is a template of its own.
class SceneFile {
  public:
    // The templates of the scene's objects, in file order; empty, with the problem logged as an
    // error, when the file is missing or not a scene, and without the entries that do not build.
    static std::vector<std::shared_ptr<ObjectTemplate>> Load(std::string_view resourceName);
    // As Load, from the text of such a file; `name` names it in messages.
    static std::vector<std::shared_ptr<ObjectTemplate>> FromText(std::string_view text,
                                                                 std::string_view name);
    // Copies every object of the scene into the current world.
    static void Place(std::string_view resourceName);
};

}  // namespace engine
