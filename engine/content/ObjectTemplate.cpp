/*
 * Builds a template's prototype from JSON and keeps it alive together with the world that holds
 * it. FromFile parses the bytes and hands over to FromJson, which lets a TemplateBuilder fill a
 * fresh inert world and wraps both in an ObjectTemplate.
 */
#include "engine/content/ObjectTemplate.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetTraits.h"
#include "engine/content/TemplateBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::unique_ptr<World> world, SceneObject& root, std::string where)
    : world_(std::move(world)), root_(root), where_(std::move(where)) {}

// Defined here, where World is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete it.
ObjectTemplate::~ObjectTemplate() = default;

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromFile(const AssetFile& file) {
    std::string problem;
    const nlohmann::json description = JsonText::Parse(file.bytes, &problem);
    if (description.is_discarded()) {
        Log::Error(file.Where() + ": not valid JSON: " + problem);
        return nullptr;
    }
    return FromJson(description, file.name, file.Where());
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const nlohmann::json& description,
                                                         const std::string& name, const std::string& where) {
    auto world = std::make_unique<World>(World::Inert::Yes);
    TemplateBuilder builder(*world, where);
    SceneObject* root = builder.Build(description, name);
    if (root == nullptr) {
        for (const std::string& error : builder.Errors())
            Log::Error(error);
        return nullptr;
    }
    // Moving the unique_ptr leaves the World itself where it is, so the reference to root stays
    // valid.
    return std::make_shared<ObjectTemplate>(std::move(world), *root, where);
}

std::shared_ptr<SceneObject> AssetTraits<SceneObject>::Load(AssetBundle& bundle, const AssetFile& file) {
    auto tpl = bundle.LoadAsset<ObjectTemplate>(file.name, file.type);
    // The returned pointer shares ownership of the whole template, so holding only the root still
    // keeps its world alive.
    return tpl ? std::shared_ptr<SceneObject>(tpl, &tpl->Root()) : nullptr;
}

}  // namespace engine
