/*
 * Keeps scene builders by name and holds at most one plain and one gradual request, a newer one
 * replacing the older of its kind. Advance carries them out, so asking for a scene never tears
 * down objects in the middle of a frame.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

void SceneManager::Register(std::string name, Builder build) {
    builders_[std::move(name)] = std::move(build);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return false;
    }
    pending_ = name;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return nullptr;
    }
    async_ = std::make_shared<SceneLoad>();
    async_->sceneName = name;
    asyncFramesLeft_ = kAsyncFrames;
    return async_;
}

void SceneManager::Advance(World& world) {
    if (!pending_.empty()) {
        const std::string name = std::move(pending_);
        pending_.clear();
        Load(world, name);
    }
    if (async_) {
        // With 5 frames, the first four calls report 0.18, 0.36, 0.54 and 0.72, and the fifth
        // loads.
        if (--asyncFramesLeft_ > 0) {
            async_->progress = 0.9f * static_cast<float>(kAsyncFrames - asyncFramesLeft_) / kAsyncFrames;
            return;
        }
        // Moved out first, so a builder may request another gradual load without losing it.
        const auto load = std::move(async_);
        async_.reset();
        Load(world, load->sceneName);
        load->progress = 1.0f;
        load->isDone = true;
    }
}

void SceneManager::Load(World& world, const std::string& name) {
    world.UnloadScene();
    // Set before the builder runs, so it already sees the new name.
    active_ = name;
    builders_.at(name)(world);
    sceneLoaded_.Invoke(name);
}

}  // namespace engine
