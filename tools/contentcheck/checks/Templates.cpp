// Every template of every bundle loads: its components are registered classes, its fields theirs,
// its values fit and its references lead somewhere (the loader logs each problem).

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "tools/contentcheck/ContentCheck.h"

STONETOWER_CONTENT_CHECK(Templates) {
    for (const std::string& problem : engine::ComponentRegistry::Problems())
        context.Problem("component registry: " + problem);
    for (const auto& bundle : context.Bundles())
        for (const engine::AssetFile& file : bundle->Files())
            if (file.type == engine::AssetType::Prefabs && bundle->FindFile(file.name, file.type) == &file &&
                !bundle->LoadAsset<engine::ObjectTemplate>(file.name))
                context.Problem(file.Where() + ": the template does not load");
}
