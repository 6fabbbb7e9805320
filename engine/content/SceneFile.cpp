#include "engine/content/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/services/Log.h"

namespace engine {

std::vector<std::shared_ptr<ObjectTemplate>> SceneFile::Load(std::string_view resourceName) {
    std::vector<std::shared_ptr<ObjectTemplate>> objects;
    const std::string name(resourceName);
    const auto text = ContentFolder::ReadResource(resourceName);
    if (!text) {
        Log::Error("the scene file " + name + " is missing");
        return objects;
    }
    const nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object() || !scene.contains("objects") ||
        !scene["objects"].is_array()) {
        Log::Error("the scene file " + name + " is not {\"objects\": [...]}");
        return objects;
    }
    for (const auto& description : scene["objects"]) {
        const std::string objectName =
            description.is_object() ? description.value("name", std::string()) : "";
        if (auto object = ObjectTemplate::FromJson(description, objectName, name + "/" + objectName))
            objects.push_back(std::move(object));
    }
    return objects;
}

void SceneFile::Place(std::string_view resourceName) {
    for (const auto& object : Load(resourceName))
        Instantiate(object->Root());
}

}  // namespace engine
