#pragma once

namespace engine {

// Points of the frame where engine systems (input, physics, tweens, animation, UI) run.
enum class FrameStage {
    Input,            // after the back-end has read the platform, before any component call
    PhysicsStep,      // after each round of FixedUpdate
    AfterUpdate,      // after Update and the step sequences
    AfterLateUpdate,  // after LateUpdate, before the destroy sweep
    Render,           // after the destroy sweep, before the back-end draws
    Count
};

}  // namespace engine
