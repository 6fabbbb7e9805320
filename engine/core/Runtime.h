#pragma once

#include <array>
#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/FrameStage.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

class Backend;

// One running game: the world, its clocks, its scenes and the frame. There is one per process at
// a time (tests make a fresh one per case); the newest is Current().
//
// A frame, in order: pending scene load; clocks; back-end input; Input stage; Start of new
// components; physics steps (FixedUpdate, then the PhysicsStep stage) for each whole 0.02 s of
// game time accumulated; Start of components made since; Update; step sequences; AfterUpdate
// stage; LateUpdate; AfterLateUpdate stage; destroy sweep; Render stage; back-end draw.
class Runtime {
  public:
    explicit Runtime(Backend* backend = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Asked thousands of times a frame (every clock read): inline, a load and a test.
    static Runtime& Current() {
        assert(current_ != nullptr && "no engine::Runtime exists");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    World& GetWorld() { return *world_; }
    Clock& GetClock() { return clock_; }
    SceneManager& Scenes() { return scenes_; }
    Backend* GetBackend() const { return backend_; }
    void SetBackend(Backend* backend) { backend_ = backend; }

    // Engine systems hook into the frame here.
    Event<>& Stage(FrameStage stage) { return stages_[static_cast<std::size_t>(stage)]; }

    // The state of an engine system (input, UI events, ...) for this runtime: made on first use,
    // from the runtime when T takes one, and destroyed after the world.
    template <typename T>
    T& Local() {
        static const char key = 0;
        for (auto& [k, state] : locals_)
            if (k == &key) return *static_cast<T*>(state.get());
        std::shared_ptr<T> state;
        if constexpr (std::is_constructible_v<T, Runtime&>) {
            state = std::make_shared<T>(*this);
        } else {
            state = std::make_shared<T>();
        }
        T& ref = *state;
        locals_.emplace_back(&key, std::move(state));
        return ref;
    }

    void RunFrame(double realSeconds);
    void Step(float dt) { RunFrame(dt); }
    // Frames of dt until `seconds` of real time have passed (the last one may be shorter).
    void RunFor(double seconds, float dt);

    // The platform sent the application to the background (true) or back (false).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return paused_; }

    void RequestQuit(int exitCode);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    // OnApplicationQuit to every component, once; then the preferences are saved.
    void Shutdown();

  private:
    void FixedSteps();

    static inline Runtime* current_ = nullptr;

    Clock clock_;
    // Destroyed after the world (which the destructor frees first), and after this runtime has
    // stopped being Current(): systems outlive the world and its components.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> locals_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    Backend* backend_;
    std::array<Event<>, static_cast<std::size_t>(FrameStage::Count)> stages_;
    Runtime* previous_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
