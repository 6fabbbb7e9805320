/*
 * Keeps one home scenery at most: Show replaces the earlier one, and Remove does nothing when
 * there is none, so it can be called again and again.
 */
#include "screens/home/HomeScenery.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/assets/RAssetManager.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the scenery on screen.
    engine::Ref<engine::SceneObject> scenery;
};
RManagerState<State> state("HomeScenery");

}  // namespace

void HomeScenery::Show() {
    // Comes before the load, so a missing template leaves no scenery instead of the old one.
    Remove();
    const auto prefab = RAssetManager::LoadPrefab(kTemplate);
    if (!prefab) return;  // the lookup has logged it
    state->scenery = engine::Instantiate(*prefab);
}

void HomeScenery::Remove() {
    if (engine::SceneObject* scenery = state->scenery.Get(); scenery != nullptr) engine::Destroy(scenery);
    state->scenery = nullptr;
}

}  // namespace Ruvan
