#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
class ComponentClass;
class SceneObject;
class Transform;
class World;

// Builds scene objects from a template description, a JSON tree of objects:
//
//   {"name": "Crate", "active": true, "layer": "Props" (or 8), "tag": "Movable",
//    "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees, or x y z w), "scale": [1, 1, 1],
//    "components": [{"component": "CapsuleCollider", "enabled": true, "radius": 0.4}],
//    "children": [{"name": "Lid", ...}]}
//
// Every key but "name" (which a child must have; the root's defaults to the asset's name) may be
// left out. A component entry names a registered class; its other keys are fields of the class
// (ComponentRegistry). References inside the template are paths from the root ("Lid",
// "Lid/Hinge", "." for the root). Fields are set once the whole tree exists.
class TemplateBuilder {
  public:
    // Objects nested deeper are refused: building, copying and destroying a hierarchy recurse once
    // per level.
    static constexpr int kMaxDepth = 256;

    // `where` names the description (a file) in messages.
    TemplateBuilder(World& world, std::string where) : world_(world), where_(std::move(where)) {}

    // The root of the new tree, or null when anything in the description is wrong: every problem is
    // in Errors(), and nothing that was made is left in the world.
    SceneObject* Build(const nlohmann::json& description, const std::string& defaultName);
    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    struct PendingFields {
        Component* component;
        const ComponentClass* type;
        const nlohmann::json* entry;
        std::string path;
    };

    // `depth` counts the root as 1.
    SceneObject* BuildObject(const nlohmann::json& node, const std::string& defaultName, Transform* parent,
                             const std::string& parentPath, int depth);
    void ReadPlacement(SceneObject& object, const nlohmann::json& node, const std::string& path);
    void AddComponents(SceneObject& object, const nlohmann::json& list, const std::string& path);
    void ReadFields(SceneObject& root);
    void Error(const std::string& path, const std::string& text);

    World& world_;
    std::string where_;
    std::vector<PendingFields> pending_;
    std::vector<std::string> errors_;
};

}  // namespace engine
