#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class SceneObject;

// Runs the step sequences of one world: each is resumed once a frame, after Update, when what it
// waits for has come. Stopping one destroys its frame (and its children's).
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs it to its first wait; returns 0 when it ended there already.
    RoutineId Start(Component& owner, Routine routine);
    // Runs `routine` for the same owner; `parent` waits until it ends.
    RoutineId StartChild(RoutineId parent, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void StopAllOn(const SceneObject& object);
    void StopEverything();

    void Tick();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // The scheduler whose routine is being resumed (awaiting a child routine needs it).
    static RoutineScheduler* Active();

  private:
    struct Entry {
        RoutineId id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        RoutineId parent = 0;
        bool running = false;
        bool finished = false;
    };

    RoutineId Launch(Component* owner, Routine routine, RoutineId parent);
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    bool IsReady(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
