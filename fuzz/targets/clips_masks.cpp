// Animation clips (Anims assets) and masks (Configs assets under masks/).

#include "engine/anim/AnimationLoader.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    if (const auto clip = engine::AnimationLoader::ParseClipText("Clip", input, "anims/Clip.anim.json")) {
        // Starting at 0 makes the first check refuse a negative time as well. Equal times pass, so
        // events at 0.2, 0.2 and 0.5 count as ordered.
        float last = 0.0f;
        for (const auto& event : clip->Events()) {
            fuzz::FuzzEnvironment::Require(event.time >= last, "clip events are in time order");
            fuzz::FuzzEnvironment::Require(event.time <= clip->GetLength(),
                                           "clip events lie inside the clip");
            last = event.time;
        }
    }
    // The mask parser gets the same bytes, whether or not they made a clip.
    engine::AnimationLoader::ParseMaskText("Mask", input, "configs/masks/Mask.json");
}
