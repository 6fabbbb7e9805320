/*
 * Registers a scene whose builder makes a single object with a component that counts its updates,
 * then asks for that scene by the same name. The component logs once when it starts and once when
 * the application quits, so a run leaves two lines that show how far it got.
 */
#include "app/StartScene.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace app {
namespace {

// Until the game's own start-up exists, the start scene only shows that frames run.
class FrameReporter final : public engine::Component {
  public:
    void Start() override { engine::Log::Info("stonetower: start scene running"); }
    void Update() override { ++frames_; }
    void OnApplicationQuit() override {
        engine::Log::Info(engine::Format("stonetower: ran {0} frames, {1} s of game time", frames_,
                                         engine::Time::GetTime()));
    }

  private:
    int frames_ = 0;
};

}  // namespace

void RegisterStartScene(engine::Runtime& runtime) {
    runtime.Scenes().Register("Game", [](engine::World& world) {
        world.CreateObject("FrameReporter")->AddComponent<FrameReporter>();
    });
    runtime.Scenes().LoadScene("Game");
}

}  // namespace app
