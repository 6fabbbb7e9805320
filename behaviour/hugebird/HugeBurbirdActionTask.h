#pragma once

#include <cstdint>
#include <functional>

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

class HugeBurbird;

// An action task of the huge bird: it acts only on a unit that is one (any other unit makes it
// succeed doing nothing), and the clips it waits for end a run only while that run lasts, so a
// clip that ends after the tree moved on, or after the bird died, changes nothing.
class HugeBurbirdActionTask : public NPCActionTask {
  protected:
    void Start(RNPC& unit) final;
    void Tick(RNPC& unit) final;
    virtual void StartBird(HugeBurbird& bird) = 0;
    virtual void TickBird(HugeBurbird& /*bird*/) {}

    HugeBurbird* Bird() const;
    // Plays `clip` and calls `atEnd` when it ends within this run on a living bird (the state's
    // events cleared first); without a player or a clip, at once.
    void PlayThen(const engine::ClipRef& clip, float fade, engine::FadeMode mode,
                  std::function<void(HugeBurbird&)> atEnd);
    // Sets the playing clip's speed: 1, or 0.5 while the bird is frozen.
    static void SetClipSpeedByIce(HugeBurbird& bird);
    static float Now();

  private:
    std::uint64_t _run = 0;
};

}  // namespace Ruvan
