#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a sequence: tweens and callbacks on one timeline (see SequenceTimeline). It is
// built before it starts (in the frame it was made); added tweens must be new and are driven by
// the sequence from then on, on its clock. Make one with Tweens::NewSequence().
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTimeline> timeline);

    // At the current end.
    Sequence& Append(const Tween& tween);
    // Together with the tween (or interval) added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

  private:
    SequenceTimeline* Timeline() const;
};

}  // namespace engine
