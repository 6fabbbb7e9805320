// An object template (a Prefabs asset) with every component class of the game registered, and an
// inactive copy of what it builds, as the game places templates.

#include "engine/content/AssetFile.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    engine::Runtime runtime;
    const engine::AssetFile file{"prefabs", "Fuzzed", engine::AssetType::Prefabs, "Fuzzed.prefab.json",
                                 std::string(input)};
    const auto made = engine::ObjectTemplate::FromFile(file);
    if (made) engine::InstantiateInactive(made->Root());
}
