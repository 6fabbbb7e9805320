#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"

namespace engine {

class SceneObject;
class World;

// An object template (asset category Prefabs): a tree of scene objects with their components and
// fields, described in JSON (see TemplateBuilder). Loading it builds its prototype once, in a world
// of its own whose components are never called; code may inspect the prototype (read a collider's
// radius, say) but never changes it. Instantiate copies it into the game's world.
class ObjectTemplate {
  public:
    static constexpr AssetType kAssetType = AssetType::Prefabs;
    // Null, with every problem logged as an error, when the file is not a good template.
    static std::shared_ptr<ObjectTemplate> FromFile(const AssetFile& file);
    // A template described in code (tests and tools); `where` names it in messages.
    static std::shared_ptr<ObjectTemplate> FromJson(const nlohmann::json& description,
                                                    const std::string& name, const std::string& where);

    ObjectTemplate(std::unique_ptr<World> world, SceneObject& root, std::string where);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // The prototype's root; its name is the template's name unless the description gives one.
    SceneObject& Root() const { return root_; }
    const std::string& GetWhere() const { return where_; }

  private:
    std::unique_ptr<World> world_;
    SceneObject& root_;
    std::string where_;
};

}  // namespace engine
