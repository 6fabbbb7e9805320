// Every clip (Anims) and every mask (Configs in a "masks" folder) loads, and every clip event names
// an operation that some component class registers for clip events.

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationMask.h"
#include "engine/anim/ClipOperations.h"
#include "engine/services/Format.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// The added leading slash lets a top folder match too: "masks/a" becomes "/masks/a" and contains
// "/masks/", while "bitmasks/a" does not.
bool InFolder(const engine::AssetFile& file, const char* folder) {
    return ("/" + file.path).find("/" + std::string(folder) + "/") != std::string::npos;
}

}  // namespace

STONETOWER_CONTENT_CHECK(AnimationClips) {
    for (const auto& bundle : context.Bundles()) {
        for (const engine::AssetFile& file : bundle->Files()) {
            // Assets load by name and type, so when several files share both, only the one the
            // bundle resolves to is checked; loading by a shadowed file's name would test the
            // other file.
            if (bundle->FindFile(file.name, file.type) != &file) continue;
            if (file.type == engine::AssetType::Anims) {
                const auto clip = bundle->LoadAsset<engine::AnimationClip>(file.name, file.type);
                if (!clip) {
                    context.Problem(file.Where() + ": the clip does not load");
                    continue;
                }
                // Each event with an unregistered operation is its own problem, with its time, so
                // one clip can give several.
                for (const engine::ClipEvent& event : clip->Events())
                    if (!engine::ClipOperations::IsRegistered(event.operation))
                        context.Problem(
                            engine::Format("{0}: the event at {1} s calls \"{2}\", which no component class "
                                           "registers for clip events",
                                           file.Where(), event.time, event.operation));
            } else if (file.type == engine::AssetType::Configs && InFolder(file, "masks")) {
                // Configs outside a masks folder never get here, since the asset type alone does
                // not tell a mask from another config.
                if (!bundle->LoadAsset<engine::AnimationMask>(file.name, file.type))
                    context.Problem(file.Where() + ": the mask does not load");
            }
        }
    }
}
