/*
 * Reads a scene description and turns each entry of its "objects" array into a separate template.
 * Place runs the whole path: Load fetches the text, FromText parses it and builds the templates,
 * and each prototype is then copied into the current world. A missing or malformed file gives an
 * empty list, so Place then copies nothing.
 */
#include "engine/content/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/services/JsonText.h"
#include "engine/services/Log.h"

namespace engine {

std::vector<std::shared_ptr<ObjectTemplate>> SceneFile::Load(std::string_view resourceName) {
    const auto text = ContentFolder::ReadResource(resourceName);
    if (!text) {
        Log::Error("the scene file " + std::string(resourceName) + " is missing");
        return {};
    }
    return FromText(*text, resourceName);
}

std::vector<std::shared_ptr<ObjectTemplate>> SceneFile::FromText(std::string_view text,
                                                                 std::string_view fileName) {
    std::vector<std::shared_ptr<ObjectTemplate>> objects;
    const std::string name(fileName);
    std::string problem;
    const nlohmann::json scene = JsonText::Parse(text, &problem);
    if (scene.is_discarded()) {
        Log::Error("the scene file " + name + " is not valid JSON: " + problem);
        return objects;
    }
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        Log::Error("the scene file " + name + " is not {\"objects\": [...]}");
        return objects;
    }
    for (const auto& description : scene["objects"]) {
        // Here end() stands for "no name", also when the entry is not an object. Such an entry
        // still goes to FromJson, which logs what is wrong with it.
        const auto objectName = description.is_object() ? description.find("name") : description.end();
        const std::string shown = objectName != description.end() && objectName->is_string()
                                      ? objectName->get<std::string>()
                                      : std::string();
        // An entry that fails to build is left out and the rest go on: three entries with a bad
        // second one give two templates.
        if (auto object = ObjectTemplate::FromJson(description, shown, name + "/" + shown))
            objects.push_back(std::move(object));
    }
    return objects;
}

void SceneFile::Place(std::string_view resourceName) {
    // The vector returned by Load lives until the loop ends, so each prototype outlives its own
    // copying.
    for (const auto& object : Load(resourceName))
        Instantiate(object->Root());
}

}  // namespace engine
