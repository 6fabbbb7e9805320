// A scene file ({"objects": [templates]}) and inactive copies of its objects.

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    engine::Runtime runtime;
    for (const auto& object : engine::SceneFile::FromText(input, "Game.scene.json"))
        engine::InstantiateInactive(object->Root());
}
