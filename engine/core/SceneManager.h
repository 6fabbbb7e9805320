#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;

// Progress of a scene loaded over frames.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
};

// Scenes by name: a scene is a function that builds its objects. Loading one destroys every
// object not kept across loads, then builds the new scene, at the start of a frame.
class SceneManager {
  public:
    using Builder = std::function<void(World&)>;
    static constexpr int kAsyncFrames = 5;

    void Register(std::string name, Builder build);
    bool Has(const std::string& name) const { return builders_.contains(name); }

    // At the start of the next frame. False (and logged) for an unknown scene.
    bool LoadScene(const std::string& name);
    // Over a few frames, with progress; null (and logged) for an unknown scene.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return active_; }
    Event<const std::string&>& SceneLoaded() { return sceneLoaded_; }

    // Called by the runtime at the start of each frame.
    void Advance(World& world);

  private:
    void Load(World& world, const std::string& name);

    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<SceneLoad> async_;
    int asyncFramesLeft_ = 0;
    Event<const std::string&> sceneLoaded_;
};

}  // namespace engine
