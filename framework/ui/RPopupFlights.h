#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/InlinePath.h"

namespace engine {
struct Clock;
}

namespace Ruvan {

// The motion of the fly pop-ups: over one second of game time the object shrinks from its scale to
// 0 (ease in-sine) while it walks linearly along a path from where it stood through the given
// points. One plain record per pop-up, advanced once a frame by its owner: a damage number for
// every hit makes thousands of these, too many for a tween sequence each.
//
// The timing is the tweens' (TweenManager): a flight does not advance in the frame it was started
// or restarted in, takes its start scale and position the first time it is advanced, and ends when
// its second is up, with the end values applied. A flight whose object was destroyed, or went back
// to its pool and so began another life, stops without being applied or ended.
class RPopupFlights {
  public:
    static constexpr std::size_t kPathPoints = 10;
    static constexpr double kDuration = 1.0;

    // The slot of the new flight of `root`, known by `id`; it starts advancing after frame `frame`.
    // `poolSerial` is the pool's spawn serial cell of `root` (null when the pool does not know it):
    // the flight belongs to the life it reads now.
    std::int32_t Start(std::int32_t id, engine::SceneObject& root,
                       std::shared_ptr<const std::uint64_t> poolSerial,
                       std::span<const engine::Vector3, kPathPoints> points, int frame);
    // The flight in `slot` is the one of `id` and still runs.
    bool IsFlying(std::int32_t slot, std::int32_t id) const;
    // Stops it where it stands.
    void Stop(std::int32_t slot, std::int32_t id);
    // From its start again, as a restarted tween: what it applied goes back to its start values
    // (its path stays the one it took at its start) and it runs its whole second from frame
    // `frame` on.
    void Restart(std::int32_t slot, std::int32_t id, int frame);

    // Advances every running flight, in the order they were started, by the clock's game time;
    // `onEnd` gets the id of each flight that ends. Flights started meanwhile start in this pass.
    void Advance(const engine::Clock& clock, void (*onEnd)(std::int32_t id));

    // Running flights.
    std::size_t Count() const { return order_.size() - stopped_; }

  private:
    // What a frame reads comes first; the curve's points, of which a frame reads two, last.
    struct Flight {
        double elapsed = 0.0;
        double applied = -1.0;  // the moment applied last; -1 before the first since a (re)start
        std::int32_t id = -1;
        int freshFrame = -1;  // the frame it was started or restarted in
        bool running = false;
        bool started = false;  // its start values are taken
        std::size_t pathHint = 0;
        std::uint64_t serial = 0;  // of the pooled life it belongs to
        engine::Ref<engine::SceneObject> root;
        engine::Transform* transform = nullptr;  // root's, used only while root lives
        // The pool's spawn serial of `root` as it changes (null when the pool did not know it):
        // read every frame, a map lookup per flight would cost more than its motion.
        std::shared_ptr<const std::uint64_t> poolSerial;
        engine::Vector3 startScale{1.0f};
        // From the start position (taken at the first advance) through the given points; measured
        // at the first advance.
        engine::InlinePath<kPathPoints + 1> path;
    };

    // Takes the start values of the first advance.
    static void Begin(Flight& flight);
    static void Apply(Flight& flight);
    // Whether the flight's object is gone or in another life: back in its pool, or out again.
    static bool Lost(const Flight& flight);
    void Release(std::int32_t slot);

    std::vector<Flight> slots_;
    std::vector<std::int32_t> free_;
    std::vector<std::int32_t> order_;  // slots of the flights in the order they were started
    std::size_t stopped_ = 0;          // entries of order_ whose flight no longer runs
};

}  // namespace Ruvan
