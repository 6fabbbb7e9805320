// The scenes the game makes from content build whole: every object of every scene file loads as a
// template (unknown components or fields fail it, as they fail a template in a bundle).

#include "engine/content/SceneFile.h"
#include "tools/contentcheck/ContentCheck.h"

STONETOWER_CONTENT_CHECK(Scenes) {
    for (const char* scene : {"Game.scene.json"}) {
        // Problems are logged as errors, which count for the check.
        engine::SceneFile::Load(scene);
    }
    static_cast<void>(context);
}
